#pragma once
// Helpers of the layout tests: where a control stands in its window's content
// area, the text it shows, whether that text has the room it needs, and the
// walk that holds every control of a window's table to its row.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QTextLayout>
#include <climits>
#include <gtest/gtest.h>
#include <string>

#include "app/Controls.h"
#include "app/Registry.h"
#include "app/Window.h"

namespace testing_support {

/// What a window's layout may do beyond its table.
enum Allowance : unsigned {
    kNoAllowance = 0,
    /// Result labels, empty in the table, already show the shared state.
    kResultsAtOpening = 1u << 0,
    /// A text of several lines needs room for the ink of its lines only: its
    /// last line's box may reach below the label where that line has no
    /// descenders.
    kInkOfLastLine = 1u << 1,
};

/// A window of the program as it opens: its class, title, content size [px],
/// the number of rows of its control table, its allowances, and the button
/// that Return presses where that is not the one its table marks.
struct WindowLayout {
    const char* className;
    WindowAccessor open;
    const char* title;
    QSize content;
    int controls;
    unsigned allowances = kNoAllowance;
    const char* returnButton = nullptr;
};

/// A control's place in the content area of its window, containers crossed.
inline QRect InContent(const Window& window, const QWidget* control)
{
    return QRect(control->mapTo(window.Content(), QPoint(0, 0)), control->size());
}

/// The place a table row gives its control; a line's row names its two ends.
inline QRect TablePlace(const Control& row)
{
    if (row.kind == ControlKind::Line)
        return QRect(QPoint(row.left, row.top), QPoint(row.left + row.width, row.top + row.height));
    return QRect(row.left, row.top, row.width, row.height);
}

/// The text a control shows: a label's, a button's caption, a group box's
/// title, a field's contents.
inline QString TextOf(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    if (auto* field = qobject_cast<const QLineEdit*>(control)) return field->text();
    return {};
}

/// The last line of a text as a label `width` pixels wide wraps it.
inline QString LastLine(const QString& text, const QFont& font, int width)
{
    const QString paragraph = text.section(QLatin1Char('\n'), -1);
    QTextLayout layout(paragraph, font);
    layout.beginLayout();
    QString last = paragraph;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        last = paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return last;
}

/// Where the text a control shows needs more room than the control has;
/// empty when it fits. Heights are those of the ink: a font's line height
/// includes room above its capitals that the layouts, drawn for tighter
/// fonts, do not have. Captions of radio buttons and buttons need their
/// indicator or a few pixels of frame beside the text; a group box's title
/// needs its frame's corners.
inline QString Clipped(QWidget* control, unsigned allowances = kNoAllowance)
{
    const QString text = TextOf(control);
    if (text.trimmed().isEmpty()) return {};
    const QFontMetrics metrics(control->font());
    const QRect ink = metrics.tightBoundingRect(text);  // about the baseline
    const auto needs = [&](QSize needed) {
        if (needed.width() <= control->width() && needed.height() <= control->height()) return QString();
        return QStringLiteral("\"%1\" needs %2 × %3").arg(text).arg(needed.width()).arg(needed.height());
    };
    if (auto* radio = qobject_cast<QRadioButton*>(control)) return needs({radio->sizeHint().width(), ink.height()});
    if (qobject_cast<QAbstractButton*>(control)) return needs({metrics.horizontalAdvance(text) + 8, ink.height()});
    if (qobject_cast<QGroupBox*>(control)) return needs({metrics.horizontalAdvance(text) + 16, 0});
    if (qobject_cast<QLineEdit*>(control)) {
        if (TextFits(control->font(), TextRoom(control))(text.toStdString())) return {};
        return QStringLiteral("\"%1\" is wider than its field").arg(text);
    }
    auto* label = qobject_cast<QLabel*>(control);
    if (!label) return {};
    if (label->wordWrap()) {
        QString lines = text;
        while (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);  // an empty last line has no ink
        QSize needed = metrics.boundingRect(QRect(0, 0, label->width(), INT_MAX), Qt::TextWordWrap, lines).size();
        if (allowances & kInkOfLastLine) {
            // The last line's box ends one descent below its baseline.
            const QString last = LastLine(lines, label->font(), label->width());
            needed.setHeight(needed.height() - metrics.descent() + metrics.tightBoundingRect(last).bottom() + 1);
        }
        return needs(needed);
    }
    // A label's baseline lies one ascent below the top of its contents, less
    // what a low label raises its text by; no capital may rise above the label.
    const auto* raised = qobject_cast<TextLabel*>(label);
    const int baseline = label->contentsRect().top() - (raised ? raised->Rise() : 0) + metrics.ascent();
    if (baseline + ink.top() < 0) return QStringLiteral("\"%1\" rises above its label").arg(text);
    if (!TextFits(label->font(), TextRoom(label))(text.toStdString()))
        return QStringLiteral("\"%1\" is wider than its label").arg(text);
    return needs({metrics.horizontalAdvance(text), baseline + ink.bottom() + 1});
}

/// Every control of the window's table stands as its row says: one control
/// of the row's name, shown and enabled as the row says, at the row's place
/// and on its container, in the row's font, with the row's text and
/// alignment, the window's default button where the row marks it, pictures at
/// their own size, and its text inside it.
inline void ExpectAsItsTable(Window* window, unsigned allowances = kNoAllowance, const char* returnButton = nullptr)
{
    for (const Control& row : window->ControlTable()) {
        SCOPED_TRACE(row.name);
        const QList<QWidget*> named = window->Content()->findChildren<QWidget*>(row.name);
        ASSERT_EQ(named.size(), 1);
        QWidget* control = named.front();
        EXPECT_EQ(control->isVisible(), row.visible);
        EXPECT_EQ(control->isEnabled(), row.enabled);
        EXPECT_EQ(InContent(*window, control), TablePlace(row));
        EXPECT_EQ(control->parentWidget()->objectName(), row.parent ? row.parent : "");
        if (row.textSize > 0) {
            EXPECT_EQ(control->font().pixelSize(), row.textSize);
        }
        EXPECT_EQ(control->font().italic(), row.italic);
        EXPECT_EQ(control->font().bold(), row.bold);
        EXPECT_FALSE(control->font().underline());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (*row.text || !(allowances & kResultsAtOpening)) {
                EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
            }
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.alignment);
            EXPECT_EQ(label->wordWrap(), row.multiLine);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
        }
        if (auto* box = qobject_cast<QGroupBox*>(control)) {
            EXPECT_EQ(box->title(), QString::fromUtf8(row.text));
        }
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(field->text(), "");
        }
        if (auto* list = qobject_cast<ListBoxWidget*>(control)) {
            EXPECT_EQ(list->RowCount(), 0);
        }
        EXPECT_EQ(window->DefaultButton() == control,
                  returnButton ? std::string(row.name) == returnButton : row.defaultButton);
        if (row.defaultButton) {
            EXPECT_TRUE(qobject_cast<QPushButton*>(control)->isDefault());
        }
        // An image well hidden at opening may receive its picture when shown.
        if (auto* area = qobject_cast<PictureArea*>(control); area && (row.visible || area->Picture())) {
            ASSERT_NE(area->Picture(), nullptr);
            EXPECT_EQ(area->Picture()->defaultSize(), control->size());
            EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
        }
        const QString clipped = Clipped(control, allowances);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.toStdString();
    }
}

/// Pairs of controls on one container whose places overlap, as "a/b", in
/// table order; `allowed` names the pairs that overlap by design ("a/b", the
/// earlier of the two first), such as a frame drawn around its radios.
inline QStringList Overlapping(const Window& window, const QStringList& allowed = {})
{
    QStringList found;
    const std::vector<Control>& table = window.ControlTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const Control& a = table[i];
            const Control& b = table[j];
            if ((a.parent ? std::string(a.parent) : std::string()) != (b.parent ? b.parent : "")) continue;
            if (!TablePlace(a).intersects(TablePlace(b))) continue;
            const QString pair = QStringLiteral("%1/%2").arg(a.name, b.name);
            if (!allowed.contains(pair)) found << pair;
        }
    }
    return found;
}

/// The window as it opens, then every control as its table says.
inline void ExpectLayout(const WindowLayout& w)
{
    SCOPED_TRACE(w.className);
    Window* window = w.open();
    window->Show();
    EXPECT_EQ(window->metaObject()->className(), std::string(w.className));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w.title));
    EXPECT_EQ(window->Content()->size(), w.content);
    ASSERT_EQ(int(window->ControlTable().size()), w.controls);
    ExpectAsItsTable(window, w.allowances, w.returnButton);
}

}  // namespace testing_support
