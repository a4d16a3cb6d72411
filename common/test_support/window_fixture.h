#pragma once

// The window a GUI test drives, made the same way for every test of both
// programs.

#include "common/test_support/state_test_support.h"
#include "common/widgets/dialogs.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

namespace TestSupport {

// The offscreen platform warns on every window of fixed size that it cannot
// pass size hints on; nothing else is filtered.
inline void quietSizeHintWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.contains(QLatin1String("does not support propagateSizeHints")))
                return;
            if (previous != nullptr)
                previous(type, context, message);
        });
}

// A fresh temporary folder and a fresh window, shown, for each test. The
// message boxes answer through their seams and are counted from each test's
// start.
template<typename Window> struct WindowFixture {
    std::unique_ptr<StateFolder> folder;
    std::unique_ptr<Window> window;

    // Before the first test.
    static void setUpTestCase()
    {
        Common::MessageBox::setTestMode(true);
        quietSizeHintWarnings();
    }

    // Before each test; false when the folder or the window could not be had.
    [[nodiscard]] bool setUp()
    {
        Common::MessageBox::forgetShown();
        folder = std::make_unique<StateFolder>();
        window = std::make_unique<Window>();
        window->show();
        return folder->isValid() && QTest::qWaitForWindowExposed(window.get());
    }

    // After each test: the window first, then its folder.
    void tearDown()
    {
        window.reset();
        folder.reset();
    }
};

} // namespace TestSupport
