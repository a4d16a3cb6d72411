// Every text of the window fits its control, in English and in German (which
// runs about a third longer), at the scale CTest starts the test with (100%,
// and 200% through QT_SCALE_FACTOR): each label, check box, option, button,
// frame title and tab is measured against the room its control has.

#include "tests/support/program_under_test.h"

#include "common/core/translations.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/text_fit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <memory>

using namespace TestSupport;
using Common::withoutMnemonic;

namespace {

QString where(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 (\"%2\")").arg(widget->objectName(), text);
}

// Where each line of a label's text stands in its parent, laid out as the
// label lays it out: its own width less its margins, the lines at the top
// when it wraps, else where its alignment puts the one line.
QList<QRectF> lineRects(const QLabel &label)
{
    const QRect inside = label.contentsRect().adjusted(
        label.margin(), label.margin(), -label.margin(), -label.margin());
    QTextLayout layout(withoutMnemonic(label.text()), label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inside.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    const qreal top = label.wordWrap() || (label.alignment() & Qt::AlignTop) ? inside.top()
        : label.alignment() & Qt::AlignBottom ? inside.bottom() + 1 - height
                                              : inside.top() + (inside.height() - height) / 2;
    QList<QRectF> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const Qt::Alignment across
            = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        const qreal width = line.naturalTextWidth();
        const qreal left = across & Qt::AlignRight ? inside.right() + 1 - width
            : across & Qt::AlignHCenter            ? inside.left() + (inside.width() - width) / 2
                                                   : inside.left();
        lines << QRectF(left, top + line.y(), width, line.height()).translated(label.pos());
    }
    return lines;
}

bool hasText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().isEmpty();
    if (const auto *frame = qobject_cast<const QGroupBox *>(widget))
        return !frame->title().isEmpty();
    return false;
}

// What does not fit, one line each: the control, its text, the room it needs
// and the room it has.
QStringList misfits(const QWidget &window)
{
    QStringList found;
    const auto report = [&found](const QWidget *widget, const QString &text, QSize needs) {
        found << QStringLiteral("%1 needs %2x%3, has %4x%5")
                     .arg(where(widget, text))
                     .arg(needs.width())
                     .arg(needs.height())
                     .arg(widget->width())
                     .arg(widget->height());
    };
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(&window))
            continue;
        // A label's frame and margins are part of its hints.
        const QSize hint = label->sizeHint();
        const QSize needs = label->wordWrap()
            ? QSize(label->width(), label->heightForWidth(label->width()))
            : hint;
        if (needs.width() > label->width() || needs.height() > label->height())
            report(label, label->text(), needs);
        // A label's box may stand beside its text or on a line of it, never over it.
        const QWidget *buddy = label->buddy();
        if (buddy == nullptr || buddy->parentWidget() != label->parentWidget()
            || !buddy->isVisibleTo(&window))
            continue;
        for (const QRectF &line : lineRects(*label)) {
            const QRectF over = line.intersected(QRectF(buddy->geometry()));
            // Touching by a pixel is the rounding of the designed places.
            if (over.width() > 1 && over.height() > 1)
                found << QStringLiteral("%1 runs into %2")
                             .arg(where(label, label->text()), buddy->objectName());
        }
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(&window))
            continue;
        // A push button's hint holds a least width of the style's, whatever its
        // text; what the text needs is its width and the button's margins.
        const QSize needs = qobject_cast<const QPushButton *>(button)
            ? QSize(button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text()))
                    + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button),
                button->fontMetrics().height())
            : QSize(button->sizeHint().width(), button->fontMetrics().height());
        if (needs.width() > button->width() || needs.height() > button->height())
            report(button, button->text(), needs);
    }
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (frame->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = frame->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        const int needs = title.left()
            + frame->fontMetrics().horizontalAdvance(withoutMnemonic(frame->title()));
        if (needs > frame->width())
            report(frame, frame->title(), QSize(needs, title.height()));
    }
    for (const QTabBar *bar : window.findChildren<QTabBar *>()) {
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = withoutMnemonic(bar->tabText(i));
            if (text.isEmpty())
                continue;
            const int needs = bar->fontMetrics().horizontalAdvance(text)
                + bar->iconSize().width() * int(!bar->tabIcon(i).isNull());
            if (needs > bar->tabRect(i).width()) {
                found << QStringLiteral("%1 tab %2 (\"%3\") needs %4, has %5")
                             .arg(bar->objectName())
                             .arg(i)
                             .arg(text)
                             .arg(needs)
                             .arg(bar->tabRect(i).width());
            }
        }
    }
    // A control with a text lies inside its parent, and over none of its
    // siblings but the control it names (a label's buddy, measured against
    // the label's lines above).
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QWidget *parent = widget->parentWidget();
        if (!hasText(widget) || !widget->isVisibleTo(&window) || parent == nullptr)
            continue;
        if (!parent->rect().contains(widget->geometry()))
            found << QStringLiteral("%1 runs past %2")
                         .arg(widget->objectName(), parent->objectName());
        const auto *label = qobject_cast<const QLabel *>(widget);
        for (const QObject *object : parent->children()) {
            const auto *sibling = qobject_cast<const QWidget *>(object);
            if (sibling == nullptr || sibling == widget || !sibling->isVisibleTo(&window)
                || (label != nullptr && label->buddy() == sibling) || sibling->isWindow())
                continue;
            if (widget->geometry().intersects(sibling->geometry()))
                found << QStringLiteral("%1 lies over %2")
                             .arg(widget->objectName(), sibling->objectName());
        }
    }
    return found;
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsFit_data();
    void textsFit();
    void aboutTextsFit_data();
    void aboutTextsFit();
};

void TestTextFit::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestTextFit::textsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("German") << "de_DE";
}

void TestTextFit::textsFit()
{
    QFETCH(QString, language);
    const bool translated = Common::installTranslations(QLocale(language));
    QCOMPARE(translated, language != QLatin1String("en_GB"));
    Program::Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every panel of every strip, not only the ones in front.
    for (QTabBar *bar : window.findChildren<QTabBar *>()) {
        for (int i = 0; i < bar->count(); ++i) {
            bar->setCurrentIndex(i);
            const QStringList found = misfits(window);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        }
        bar->setCurrentIndex(0);
    }
    const QStringList found = misfits(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    Common::installTranslations(QLocale(QLocale::English));
}

void TestTextFit::aboutTextsFit_data()
{
    textsFit_data();
}

void TestTextFit::aboutTextsFit()
{
    QFETCH(QString, language);
    Common::installTranslations(QLocale(language));
    Program::Window window;
    const std::unique_ptr<QWidget> about = Program::aboutWindow(window);
    if (about == nullptr) {
        Common::installTranslations(QLocale(QLocale::English));
        QSKIP("This program's About is a message box, which sizes itself to its text.");
    }
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    const QStringList found = misfits(*about);
    Common::installTranslations(QLocale(QLocale::English));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
