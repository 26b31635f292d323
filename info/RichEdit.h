#pragma once

#include "canvas/Graphics.h"

#include <QList>
#include <QTextEdit>

// Colour value that stands for the system's window-text colour; the box
// stores it as automatic colour.
constexpr TColor clWindowText = 0xFF000008;

constexpr quint8 DEFAULT_CHARSET = 1;
constexpr quint8 SYMBOL_CHARSET = 2;
constexpr quint8 EASTEUROPE_CHARSET = 238;

// A character format as the rich-text box keeps it for the caret: sizes in
// twips (twentieths of a point), the offset positive when raised.
struct CharFormat {
    QString face;
    quint8 charset = DEFAULT_CHARSET;
    int heightTwips = 200;
    int offsetTwips = 0;
    bool autoColor = true;
    TColor color = clBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const CharFormat&) const = default;
};

// Rescales a format for a script position: -1 subscript, 0 back to normal,
// +1 superscript. Factors are relative to the format passed in.
CharFormat scriptFormat(const CharFormat& format, int position);

// Latin letters in the Symbol encoding become the Greek letters that face
// shows for them ("q" theta, "j" phi, "Y" Psi); other characters stay.
QString fromSymbolEncoding(const QString& text);

// A read-only rich-text box over Qt's text document that keeps the caret's
// character format the way the text build expects: set it, insert text in
// it, and read every run's format back.
class TRichEdit : public QTextEdit {
    Q_OBJECT
public:
    struct Run {
        QString text;
        CharFormat format;
    };

    explicit TRichEdit(const CharFormat& boxFormat, QWidget* parent = nullptr);

    CharFormat caretFormat() const { return caret_; }
    void setCaretFormat(const CharFormat& format) { caret_ = format; }

    // Replaces the (empty) selection with text in the caret's format; not undoable.
    void insertAtCaret(const QString& text);
    // Adds a line: a paragraph break and the text at the very end, in the
    // format of the character before it; the caret follows the text.
    void appendLine(const QString& text);
    void collapseSelection();
    void setBoxPointSize(int points);

    QList<Run> runs() const;

private:
    void insert(QTextCursor& cursor, const QString& text, const CharFormat& format);
    void followCursor();

    CharFormat caret_;
    CharFormat box_;
};
