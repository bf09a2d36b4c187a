#pragma once
// The control kinds that Qt lacks in the form the windows need: static texts
// that keep their descenders inside low labels, list boxes with percent
// column widths and cells made editable one by one, picture areas and image
// wells, and drawn shapes (rounded rectangle, rectangle, line).

#include <initializer_list>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "app/PictureCatalogue.h"

/// A width test for the fitting number conversion (FittedNumberText,
/// RootText in app/NumberText.h): true when a UTF-8 text, drawn in `font`,
/// takes at most `room` pixels, its italic overhang included.
std::function<bool(std::string_view)> TextFits(const QFont& font, int room);

/// The width [px] a label's or text field's text may take: its width less
/// frame, margins and indent. Other widgets: their width.
int TextRoom(const QWidget* control);

/// A static text of one line or several. A one-line text whose font has a
/// taller line box than the label (an 18-point heading on a label 22 pixels
/// high, as the layouts were drawn for fonts with a tight line box) is drawn
/// raised into the room the font keeps above its capitals for accents, so
/// that its descenders stay inside the label.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    /// How far the text is drawn above its place [px]; 0 when it fits.
    int Rise() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A list of rows and columns of text. Columns take fixed shares of the
/// list's width; the heading row may be hidden. Cells are read-only until the
/// program makes one editable (SetCellEditable) and opens it (EditCell).
class ListBoxWidget : public QTableWidget {
    Q_OBJECT
public:
    /// widths: the columns' shares of the width in percent, e.g. "20% 40% 40%".
    ListBoxWidget(const QString& widths, bool headingRow, bool verticalGrid, bool scrollBar,
            QWidget* parent);

    /// Appends a row; missing cells stay empty. Returns its index.
    int AddRow(const QStringList& cells);
    void DeleteAllRows();
    int RowCount() const { return rowCount(); }

    QString Cell(int row, int column) const;
    /// A number as the text of a cell of `column`: the fitting conversion for
    /// the column's width in the list's font, with room left for the
    /// vertical scroll bar that more rows may bring. For results in lists:
    ///     list->AddRow({name, list->NumberCell(1, f), list->NumberCell(2, phi)});
    QString NumberCell(int column, double value) const;
    /// A number cell that keeps its value and is always shown in the digits
    /// its column holds at its present width (scroll bar or not): Cell()
    /// returns that text. Cheap for long lists: the text is formed only when
    /// the cell is drawn or read.
    ///     const int row = list->AddRow({name});
    ///     list->SetNumberCell(row, 1, f);
    void SetNumberCell(int row, int column, double value);
    /// The text a number of `column` shows at the column's present width.
    QString FittedCell(int column, double value) const;
    /// Writing a cell from the program is not reported as a cell text change.
    void SetCell(int row, int column, const QString& text);

    QString Heading(int column) const;
    void SetHeading(int column, const QString& text);
    /// The headings of the first columns, in column order.
    void SetHeadings(std::initializer_list<const char*> texts);

    void SetCellEditable(int row, int column);
    /// Opens the cell for in-place editing; within a cell-click handler the
    /// editor opens once the click has selected its row.
    void EditCell(int row, int column);

    /// Cell-click handler: row, column and the click position inside the cell;
    /// returning true consumes the click (no selection follows).
    using CellClickHandler = std::function<bool(int row, int column, int x, int y)>;
    void SetCellClickHandler(CellClickHandler handler) { cellClick_ = std::move(handler); }

signals:
    /// The user changed the text of an edited cell (reported on every keystroke).
    void CellTextChange(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitColumns();
    void OpenEditor(int row, int column);

    QList<double> shares_;
    CellClickHandler cellClick_;
    bool programWrite_ = false;
    bool inCellClick_ = false;
    std::optional<std::pair<int, int>> pendingEdit_;
};

/// A picture area (`Canvas`, the picture drawn at its own size from the
/// area's top-left corner as a fixed background) or an image well
/// (`ImageWell`, the picture centred). Pictures are vector drawings rendered
/// on every paint at the screen's device pixel ratio, so they stay sharp; an
/// area without a picture is blank. The area shares its picture with the
/// catalogue's cache and keeps it for as long as it exists.
class PictureArea : public QWidget {
    Q_OBJECT
public:
    PictureArea(bool centred, QWidget* parent);
    void SetPicture(PictureRef picture);
    const PictureRef& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureRef picture_;
    bool centred_;
};

/// A drawn shape: rounded rectangle, rectangle or straight line. Rounded
/// rectangles and rectangles may hold other controls.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Form { RoundRectangle, Rectangle, Line };
    /// For a line, from and to are its end points in this widget's coordinates.
    Shape(Form form, QColor fill, int border, QPoint from, QPoint to, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form form_;
    QColor fill_;
    int border_;
    QPoint from_, to_;
};
