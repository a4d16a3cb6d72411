#include "party_editor/window/about_dialog.h"

#include "common/widgets/fonts.h"
#include "common/widgets/text_fit.h"

#include "common/core/twips.h"
#include "party_editor/window/image_list.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>

namespace Vessivar {
namespace {

AboutDialog::Runner &runner()
{
    static AboutDialog::Runner instance;
    return instance;
}

QFont arial(qreal pointSize, bool bold)
{
    return Common::fontOf(QStringLiteral("Arial"), pointSize, bold);
}

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QString AboutDialog::caption()
{
    return QCoreApplication::translate("AboutDialog", "About Tarnveil Saved State Editor");
}

QString AboutDialog::headline()
{
    return QCoreApplication::translate("AboutDialog", "About: Tarnveil Save State Editor");
}

QString AboutDialog::message()
{
    // The two apostrophes are acute accents (U+00B4), as the text was written.
    return QCoreApplication::translate("AboutDialog",
        "This game is really good. We´ll continue coding editors til the list is done "
        "(about 80 games left!!) Don´t forget to complain, bug-report or just give some "
        "feedback.");
}

QString AboutDialog::webAddress()
{
    return QStringLiteral("https://tarnveil-tools.example.org/");
}

QString AboutDialog::credit()
{
    // One line of text: the blanks after the name are more than the label's
    // width holds, so the word wrap puts the address on a line of its own.
    return QStringLiteral("Quenlow") + QString(90, u' ') + webAddress();
}

AboutDialog::AboutDialog(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(caption());
    setWindowIcon(Pictures::windowIcon());
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(arial(8.25, false));
    setFixedSize(Common::Twips::toPixels(5160), Common::Twips::toPixels(1950));

    QLabel *title = addLabel(this, QStringLiteral("lblAbout_0"), headline(), arial(12, true));
    title->move(Common::Twips::toPixels(0), Common::Twips::toPixels(120));
    title->resize(title->sizeHint()); // sized to its text

    QLabel *text = addLabel(this, QStringLiteral("Label1"), message(), arial(8.25, false));
    text->setWordWrap(true);
    text->setGeometry(Common::Twips::rect(0, 600, 5175, 735));

    QLabel *author = addLabel(this, QStringLiteral("Label2"), credit(), arial(8.25, false));
    author->setWordWrap(true);
    author->setGeometry(Common::Twips::rect(0, 1560, 5175, 375));

    // The two notes as drawn run a pixel past the window and the credit's
    // second line a pixel past its label; in a longer language, further.
    Common::fitTexts(this);
}

void AboutDialog::setRunner(Runner run)
{
    runner() = std::move(run);
}

void AboutDialog::showModalFor(QWidget *owner)
{
    AboutDialog about(owner);
    if (runner())
        runner()(about);
    else
        about.exec();
}

} // namespace Vessivar
