/*
 * Gives each caption a mnemonic of its own: Plot, Exit, Explore become &Plot, &Exit, E&xplore. A
 * caption whose characters are all taken stays unmarked.
 */
#include "app/MenuKeys.h"

#include <QSet>

QStringList withAccessKeys(const QStringList& captions)
{
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        QString text = caption;
        // Doubled ampersands show as text, not as a marker.
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        for (int i = 0; i < text.size(); ++i) {
            const QChar key = text.at(i).toLower();
            if (key.isLetterOrNumber() && !taken.contains(key)) {
                taken.insert(key);
                text.insert(i, QLatin1Char('&'));
                break;
            }
        }
        marked << text;
    }
    return marked;
}
