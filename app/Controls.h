#pragma once
// The control kinds that Qt lacks in the form the windows need: list boxes
// with percent column widths and cells made editable one by one, picture areas
// and image wells, and drawn shapes (rounded rectangle, rectangle, line).

#include <QPicture>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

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
    /// Writing a cell from the program is not reported as a cell text change.
    void SetCell(int row, int column, const QString& text);

    QString Heading(int column) const;
    void SetHeading(int column, const QString& text);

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

/// A picture area (`Canvas`, the picture drawn from its top-left corner as a
/// fixed background) or an image well (`ImageWell`, the picture centred).
/// Pictures are vector recordings, replayed at the screen's device pixel
/// ratio so they stay sharp; an area without a picture is blank. A QPicture
/// is shared implicitly, so a cache and the areas showing it hold one copy.
/// To make one from an SVG: QSvgRenderer::render() into a QPainter on the
/// QPicture, then setBoundingRect() to the picture's size (used for centring).
class PictureArea : public QWidget {
    Q_OBJECT
public:
    PictureArea(bool centred, QWidget* parent);
    void SetPicture(const QPicture& picture);
    const QPicture& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPicture picture_;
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
