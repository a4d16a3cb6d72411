#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <utility>

namespace Vessivar {

// The window's controls by objectName, filled as they are made: the one place
// where the window, its tests and the load and save find a control.
class ControlRegistry {
public:
    // Makes a widget with the arguments, names it and records it.
    template<typename Widget, typename... Args> Widget *make(const QString &name, Args &&...args)
    {
        auto *widget = new Widget(std::forward<Args>(args)...);
        widget->setObjectName(name);
        add(*widget);
        return widget;
    }

    // Records a control made elsewhere, under its objectName.
    void add(QWidget &control);

    // The control of that name, or nullptr when there is none (yet).
    [[nodiscard]] QWidget *find(const QString &name) const;

    template<typename T> [[nodiscard]] T *find(const QString &name) const
    {
        return qobject_cast<T *>(find(name));
    }

private:
    QHash<QString, QWidget *> m_controls;
};

} // namespace Vessivar
