#pragma once

#include <QComboBox>

// A pick-from-list box. Changes made from code never reach the change
// handler: only QComboBox::activated, which Qt emits for a user's pick, is
// wired to it.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void AddItem(const QString& text);
    void ClearItems() { clear(); }
    QString ItemText(int index) const { return itemText(index); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    QString SelectedText() const { return ItemIndex() < 0 ? QString() : ItemText(ItemIndex()); }
    QStringList Items() const;
};
