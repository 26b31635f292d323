#pragma once

#include <QFileDialog>
#include <QFileIconProvider>

#include <memory>

// File types from the name alone. The toolkit's own guess reads the start of
// a file to tell its type, and on a special file such as /proc/kmsg that read
// never returns: the dialog would freeze for good.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;
};

// A dialog that asks where to save: the desktop's own where it has one,
// else the toolkit's, which reads no file's contents.
std::unique_ptr<QFileDialog> saveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath,
                                            const QString& filter, const QString& suffix);

// Runs that dialog; the path chosen, or empty.
QString askSaveFileName(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter,
                        const QString& suffix);
