#include "app/ComboBox.h"

void TComboBox::AddItem(const QString& text)
{
    // Qt selects the first item added to an empty box; appending alone must
    // leave the selection as it was.
    const int before = currentIndex();
    addItem(text);
    if (before < 0)
        setCurrentIndex(-1);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}
