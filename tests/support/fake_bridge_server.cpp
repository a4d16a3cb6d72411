// The tests' fake usb2snes bridge as a program of its own, for a client that
// runs elsewhere (the page in a browser, driven from outside):
//
//   fake_bridge_server [WORK_RAM_FILE]
//
// serves a game whose work RAM is the file's 128 KiB (else the samples'
// pattern) on 127.0.0.1, prints "PORT" on a line, then answers its standard
// input a line at a time:
//
//   ram PATH      writes the game's work RAM as it is now to PATH; prints "ok"
//   requests      prints every request so far, one a line, then "end"
//   trust ORIGIN  takes connections from the page at ORIGIN from now on, as
//                 QUsb2Snes once its user allows it; prints "ok"
//
// and ends when its input does.
#include "common/test_support/fake_bridge.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TestSupport::FakeBridge bridge;
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::cerr << "fake_bridge_server: cannot read " << argv[1] << '\n';
            return 2;
        }
        const QByteArray ram = file.readAll();
        if (ram.size() != bridge.workRam().size()) {
            std::cerr << "fake_bridge_server: " << argv[1] << " holds " << ram.size()
                      << " bytes, not a work RAM of " << bridge.workRam().size() << '\n';
            return 2;
        }
        bridge.poke(0, ram);
    }
    std::cout << bridge.port() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("ram ", 0) == 0) {
            QFile out(QString::fromStdString(line.substr(4)));
            if (!out.open(QIODevice::WriteOnly) || out.write(bridge.workRam()) < 0) {
                std::cout << "cannot write " << line.substr(4) << std::endl;
                continue;
            }
            out.close();
            std::cout << "ok" << std::endl;
        } else if (line.rfind("trust ", 0) == 0) {
            bridge.trust(QString::fromStdString(line.substr(6)));
            std::cout << "ok" << std::endl;
        } else if (line == "requests") {
            for (const QString &request : bridge.requests())
                std::cout << request.toStdString() << '\n';
            std::cout << "end" << std::endl;
        }
    }
    return 0;
}
