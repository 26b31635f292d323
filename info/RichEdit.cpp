#include "info/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace {

// The box's own attributes, kept on each run beside Qt's rendering ones.
enum Property {
    FaceProperty = QTextFormat::UserProperty + 1,
    CharsetProperty,
    HeightProperty,
    OffsetProperty,
    AutoColorProperty,
};

int roundTwips(long double v)
{
    return int(std::nearbyintl(v));
}

// The face that draws a run: Symbol text has been turned into Greek letters,
// which the serif face draws in the style of the surrounding text.
QString displayFace(const CharFormat& f)
{
    return f.charset == SYMBOL_CHARSET ? QStringLiteral("Times New Roman") : f.face;
}

QTextCharFormat toQt(const CharFormat& f, const QColor& windowText)
{
    QTextCharFormat q;
    q.setFontFamilies({ displayFace(f) });
    q.setFontPointSize(f.heightTwips / 20.0);
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setFontUnderline(f.underline);
    q.setFontStrikeOut(f.strikeOut);
    q.setForeground(f.autoColor ? windowText : toQColor(f.color));
    if (f.heightTwips > 0)
        q.setBaselineOffset(100.0 * f.offsetTwips / f.heightTwips);
    q.setProperty(FaceProperty, f.face);
    q.setProperty(CharsetProperty, int(f.charset));
    q.setProperty(HeightProperty, f.heightTwips);
    q.setProperty(OffsetProperty, f.offsetTwips);
    q.setProperty(AutoColorProperty, f.autoColor);
    return q;
}

CharFormat fromQt(const QTextCharFormat& q)
{
    CharFormat f;
    f.face = q.stringProperty(FaceProperty);
    f.charset = quint8(q.intProperty(CharsetProperty));
    f.heightTwips = q.intProperty(HeightProperty);
    f.offsetTwips = q.intProperty(OffsetProperty);
    f.autoColor = q.boolProperty(AutoColorProperty);
    const QColor c = q.foreground().color();
    f.color = f.autoColor ? clWindowText : rgbColor(c.red(), c.green(), c.blue());
    f.bold = q.fontWeight() >= QFont::Bold;
    f.italic = q.fontItalic();
    f.underline = q.fontUnderline();
    f.strikeOut = q.fontStrikeOut();
    return f;
}

} // namespace

CharFormat scriptFormat(const CharFormat& format, int position)
{
    // 10/7 brings a 0.7-scaled height back: 140 twips give exactly 200 again.
    const double heightFactor = position == 0 ? 1.4285714285714286 : 0.7;
    const double offsetFactor = position < 0 ? -0.3 : position > 0 ? 0.3 : 0.0;
    CharFormat f = format;
    f.heightTwips = roundTwips(static_cast<long double>(format.heightTwips) * heightFactor);
    f.offsetTwips = roundTwips(static_cast<long double>(f.heightTwips) * offsetFactor);
    return f;
}

QString fromSymbolEncoding(const QString& text)
{
    // The Symbol face's Greek letters on the codes of A..Z and a..z.
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(upper[u - 'A']);
        else if (u >= 'a' && u <= 'z')
            c = QChar(lower[u - 'a']);
    }
    return out;
}

TRichEdit::TRichEdit(const CharFormat& boxFormat, QWidget* parent)
    : QTextEdit(parent)
    , caret_(boxFormat)
    , box_(boxFormat)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(displayFace(boxFormat));
    font.setPointSizeF(boxFormat.heightTwips / 20.0);
    setFont(font);
    document()->setDefaultFont(font);
    // A caret moved by the user takes the format of the text before it.
    connect(this, &QTextEdit::cursorPositionChanged, this, &TRichEdit::followCursor);
}

void TRichEdit::followCursor()
{
    const QTextCursor cursor = textCursor();
    if (cursor.position() > 0 && cursor.charFormat().hasProperty(HeightProperty))
        caret_ = fromQt(cursor.charFormat());
}

void TRichEdit::insert(QTextCursor& cursor, const QString& text, const CharFormat& format)
{
    const QString shown = format.charset == SYMBOL_CHARSET ? fromSymbolEncoding(text) : text;
    cursor.insertText(shown, toQt(format, palette().color(QPalette::Text)));
}

void TRichEdit::insertAtCaret(const QString& text)
{
    const CharFormat format = caret_;
    QTextCursor cursor = textCursor();
    insert(cursor, text, format);
    setTextCursor(cursor);
    caret_ = format;
}

void TRichEdit::appendLine(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const CharFormat format = cursor.position() > 0 && cursor.charFormat().hasProperty(HeightProperty)
        ? fromQt(cursor.charFormat())
        : box_;
    cursor.insertBlock();
    insert(cursor, text, format);
    setTextCursor(cursor);
    caret_ = format;
}

void TRichEdit::collapseSelection()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRichEdit::setBoxPointSize(int points)
{
    box_.heightTwips = points * 20;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

QList<TRichEdit::Run> TRichEdit::runs() const
{
    QList<Run> result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            result.append({ QStringLiteral("\n"), result.isEmpty() ? box_ : result.last().format });
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                result.append({ fragment.text(), fromQt(fragment.charFormat()) });
        }
    }
    return result;
}
