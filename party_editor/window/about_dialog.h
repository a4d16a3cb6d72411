#pragma once

#include <QDialog>

#include <functional>

namespace Vessivar {

// The About window: three labels, no buttons, closed from its title bar. It
// exists only while it is shown: showModalFor() creates it, shows it modally over its
// owner and destroys it when it closes.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *owner);

    // What showModalFor() does with the new window instead of running it modally, for
    // tests that must not block; an empty function restores exec().
    using Runner = std::function<void(AboutDialog &)>;
    static void setRunner(Runner runner);

    // Creates the window owned by `owner`, runs it and destroys it again.
    static void showModalFor(QWidget *owner);

    static QString caption();    // the window title
    static QString headline();   // lblAbout_0
    static QString message();    // Label1
    static QString credit();     // Label2, as set on the label
    static QString webAddress(); // the end of the credit
};

} // namespace Vessivar
