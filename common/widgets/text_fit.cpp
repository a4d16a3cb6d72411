#include "common/widgets/text_fit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace Common {
namespace {

// The top of the nearest sibling below `widget` that shares some of its
// columns, or -1.
int nextTopBelow(const QWidget &widget)
{
    int top = -1;
    const QRect own = widget.geometry();
    for (const QObject *object : widget.parentWidget()->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (sibling == nullptr || sibling == &widget || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        const bool sharesColumns = other.left() <= own.right() && own.left() <= other.right();
        if (sharesColumns && other.top() > own.top() && (top < 0 || other.top() < top))
            top = other.top();
    }
    return top;
}

void fitWrappingLabel(QLabel &label)
{
    const QWidget &parent = *label.parentWidget();
    // Inside its parent, with the same margin on the right as on the left.
    if (label.geometry().right() >= parent.width())
        label.resize(std::max(1, parent.width() - 2 * label.x()), label.height());
    const int needs = label.heightForWidth(label.width());
    if (needs > label.height())
        label.resize(label.width(), needs);
}

void fitLabel(QLabel &label)
{
    const QSize needs = label.sizeHint();
    if (needs.width() > label.width())
        label.resize(needs.width(), label.height());
    // Room it does not need is given back where it lies over the next control.
    const int below = nextTopBelow(label);
    if (below >= 0 && label.geometry().bottom() >= below)
        label.resize(label.width(), std::max(needs.height(), below - label.y()));
}

void fitPushButton(QPushButton &button)
{
    const int needs = button.fontMetrics().horizontalAdvance(withoutMnemonic(button.text()))
        + 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    if (needs > button.width())
        button.resize(needs, button.height());
}

// A check box or an option widens to its indicator and text.
void fitChoice(QAbstractButton &button)
{
    const int needs = button.sizeHint().width();
    if (needs > button.width())
        button.resize(needs, button.height());
}

// A frame widens to hold its widened options, as far as the next control
// on its right allows.
void fitFrame(QGroupBox &frame)
{
    int right = frame.width();
    for (const QWidget *child : frame.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        right = std::max(right, child->geometry().right() + 1 + child->x() / 2);
    if (right == frame.width())
        return;
    const QRect wider(frame.pos(), QSize(right, frame.height()));
    for (const QObject *object : frame.parentWidget()->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (sibling != nullptr && sibling != &frame && !sibling->isWindow()
            && sibling->geometry().intersects(wider))
            return;
    }
    frame.resize(wider.size());
}

} // namespace

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

void fitTexts(QWidget *client)
{
    for (QLabel *label : client->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        if (label->wordWrap())
            fitWrappingLabel(*label);
        else
            fitLabel(*label);
    }
    for (QAbstractButton *button : client->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        if (auto *push = qobject_cast<QPushButton *>(button))
            fitPushButton(*push);
        else
            fitChoice(*button);
    }
    for (QGroupBox *frame : client->findChildren<QGroupBox *>())
        fitFrame(*frame);
    int bottom = client->height();
    for (const QLabel *label : client->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, label->geometry().bottom() + 1 + label->x() / 2);
    if (bottom > client->height())
        client->setFixedHeight(bottom);
}

} // namespace Common
