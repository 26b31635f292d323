#include "canvas/SaveDialog.h"

#include <QMimeDatabase>

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    return QFileIconProvider::icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QStringLiteral("Folder");
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.isDefault() ? QStringLiteral("File") : mime.comment();
}

std::unique_ptr<QFileDialog> saveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath,
                                            const QString& filter, const QString& suffix)
{
    static NameOnlyIconProvider icons;
    auto dialog = std::make_unique<QFileDialog>(parent, title, suggestedPath, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(suffix);
    dialog->setIconProvider(&icons);
    dialog->selectFile(suggestedPath);
    return dialog;
}

QString askSaveFileName(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter,
                        const QString& suffix)
{
    const auto dialog = saveFileDialog(parent, title, suggestedPath, filter, suffix);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().first();
}
