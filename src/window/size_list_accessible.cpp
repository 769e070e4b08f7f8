/*
 * Registers a factory with Qt's accessibility layer that answers for one combo box, recognised by
 * its object name, and leaves the others to Qt. The interface it returns takes name and value from
 * the live widget at each query, so it holds no copy that could go stale.
 */
#include "window/size_list_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace honomitsu::window {

namespace {

class SizeListAccessible final : public QAccessibleWidget {
  public:
    explicit SizeListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text which) const override {
        switch (which) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(which);
        }
    }

    // Both names listed here open the popup in doAction; a name added to one method needs its case
    // in the other.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            list()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* accessibleSizeList(const QString& /*className*/, QObject* object) {
    auto* list = qobject_cast<QComboBox*>(object);
    if (list == nullptr || list->objectName() != QStringLiteral("Combo1")) {
        return nullptr; // every other list (a dialog's) keeps Qt's own
    }
    return new SizeListAccessible(list);
}

} // namespace

void InstallSizeListAccessibility() {
    // The static's initialiser runs on the first call alone, so later calls add no further
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleSizeList);
        return true;
    }();
    (void)installed;
}

} // namespace honomitsu::window
