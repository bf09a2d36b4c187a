#include "app/Controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "app/NumberText.h"

namespace {

/// Where a number cell keeps its value.
constexpr int kNumberRole = Qt::UserRole + 1;

/// Space the item delegate leaves on either side of a cell's text [px].
int CellMargin(const QWidget* view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

/// Draws the cells with optional vertical grid lines and hands every
/// keystroke of an open cell editor to the list at once, so the cell text
/// (and its change notification) follows the typing.
class ListDelegate : public QStyledItemDelegate {
public:
    ListDelegate(bool verticalGrid, QObject* parent)
        : QStyledItemDelegate(parent), verticalGrid_(verticalGrid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor)) {
            auto* self = const_cast<ListDelegate*>(this);
            connect(field, &QLineEdit::textEdited, self, [self, field] { emit self->commitData(field); });
        }
        return editor;
    }

    /// A number cell shows its value in the digits that fit the cell.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant number = index.data(kNumberRole);
        if (!number.isValid()) return;
        const QWidget* view = option->widget;
        const int margin = view ? CellMargin(view) : 3;
        option->text = QString::fromStdString(
            FittedNumberText(number.toDouble(), TextFits(option->font, option->rect.width() - 2 * margin)));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (verticalGrid_ && index.column() + 1 < index.model()->columnCount()) {
            painter->save();
            painter->setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->restore();
        }
    }

private:
    bool verticalGrid_;
};

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

std::function<bool(std::string_view)> TextFits(const QFont& font, int room)
{
    return [metrics = QFontMetricsF(font), room](std::string_view text) {
        const QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
        // An italic last glyph leans beyond its advance.
        const qreal width = std::max(metrics.horizontalAdvance(q), metrics.boundingRect(q).right());
        return std::ceil(width) <= room;
    };
}

int TextRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int indent = label->indent() > 0 ? label->indent() : 0;
        return label->contentsRect().width() - indent;
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        const QMargins margins = field->textMargins();
        // QLineEdit keeps two pixels free on either side of its text.
        return contents.width() - margins.left() - margins.right() - 4;
    }
    return control->width();
}

int TextLabel::Rise() const
{
    if (wordWrap() || text().contains(QLatin1Char('\n'))) return 0;
    const QFontMetrics metrics(font());
    const int overflow = metrics.ascent() + metrics.descent() - contentsRect().height();
    const int aboveCapitals = metrics.ascent() - metrics.capHeight();
    return std::max(0, std::min(overflow, aboveCapitals));
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    const int rise = Rise();
    if (rise == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Drawn into the label raised at its top: the text is clipped to the
    // rectangle it is drawn into.
    style()->drawItemText(&painter, contentsRect().adjusted(0, -rise, 0, 0), int(alignment()), palette(), isEnabled(),
                          text(), foregroundRole());
}

ListBoxWidget::ListBoxWidget(const QString& widths, bool headingRow, bool verticalGrid, bool scrollBar,
                 QWidget* parent)
    : QTableWidget(parent)
{
    const QRegularExpression share(QStringLiteral("([0-9.]+)\\s*%"));
    for (auto it = share.globalMatch(widths); it.hasNext();) shares_.append(it.next().captured(1).toDouble());
    if (shares_.isEmpty()) shares_.append(100.0);

    setColumnCount(int(shares_.size()));
    for (int c = 0; c < columnCount(); ++c) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    horizontalHeader()->setVisible(headingRow);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    setItemDelegate(new ListDelegate(verticalGrid, this));
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!programWrite_) emit CellTextChange(item->row(), item->column());
    });
}

int ListBoxWidget::AddRow(const QStringList& cells)
{
    programWrite_ = true;
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, ReadOnlyItem(c < cells.size() ? cells[c] : QString()));
    programWrite_ = false;
    return row;
}

void ListBoxWidget::DeleteAllRows()
{
    programWrite_ = true;
    setRowCount(0);
    programWrite_ = false;
}

QString ListBoxWidget::Cell(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    if (!it) return QString();
    const QVariant number = it->data(kNumberRole);
    return number.isValid() ? FittedCell(column, number.toDouble()) : it->text();
}

void ListBoxWidget::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    programWrite_ = true;
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
        it->setData(kNumberRole, QVariant());
    } else {
        setItem(row, column, ReadOnlyItem(text));
    }
    programWrite_ = false;
}

QString ListBoxWidget::NumberCell(int column, double value) const
{
    if (column < 0 || column >= columnCount()) return QString::fromStdString(NumberText(value));
    int total = width() - 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !verticalScrollBar()->isVisible())
        total -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    else if (verticalScrollBar()->isVisible())
        total -= verticalScrollBar()->width();
    // The column's share as FitColumns gives it, less the delegate's margins.
    const int room = int(std::floor(total * shares_[column] / 100.0)) - 2 * CellMargin(this) - 1;
    return QString::fromStdString(FittedNumberText(value, TextFits(font(), room)));
}

QString ListBoxWidget::FittedCell(int column, double value) const
{
    const int room = columnWidth(column) - 2 * CellMargin(this);
    return QString::fromStdString(FittedNumberText(value, TextFits(font(), room)));
}

void ListBoxWidget::SetNumberCell(int row, int column, double value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    programWrite_ = true;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = ReadOnlyItem(QString());
        setItem(row, column, it);
    }
    // The item's own text keeps every digit (copying a row gives them all).
    it->setText(QString::fromStdString(NumberText(value)));
    it->setData(kNumberRole, value);
    programWrite_ = false;
}

QString ListBoxWidget::Heading(int column) const
{
    const QTableWidgetItem* it = horizontalHeaderItem(column);
    return it ? it->text() : QString();
}

void ListBoxWidget::SetHeading(int column, const QString& text)
{
    if (QTableWidgetItem* it = horizontalHeaderItem(column)) it->setText(text);
}

void ListBoxWidget::SetHeadings(std::initializer_list<const char*> texts)
{
    int column = 0;
    for (const char* text : texts) SetHeading(column++, QString::fromUtf8(text));
}

void ListBoxWidget::SetCellEditable(int row, int column)
{
    // A change of flags counts as a change of the item for Qt, not of its text.
    programWrite_ = true;
    if (QTableWidgetItem* it = item(row, column)) it->setFlags(it->flags() | Qt::ItemIsEditable);
    programWrite_ = false;
}

void ListBoxWidget::EditCell(int row, int column)
{
    if (inCellClick_) pendingEdit_ = {row, column};
    else OpenEditor(row, column);
}

void ListBoxWidget::OpenEditor(int row, int column)
{
    QTableWidgetItem* it = item(row, column);
    if (!it || !(it->flags() & Qt::ItemIsEditable)) return;
    setCurrentItem(it);
    editItem(it);
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !cellClick_) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const QPoint inCell = event->position().toPoint() - visualRect(index).topLeft();
    inCellClick_ = true;
    pendingEdit_.reset();
    const bool consumed = cellClick_(index.row(), index.column(), inCell.x(), inCell.y());
    inCellClick_ = false;
    if (consumed) {
        pendingEdit_.reset();
        event->accept();
        return;
    }
    // The click selects its row first; an editor opened before that would be
    // closed again by the change of the current cell.
    QTableWidget::mousePressEvent(event);
    if (pendingEdit_) {
        const auto [row, column] = *pendingEdit_;
        pendingEdit_.reset();
        OpenEditor(row, column);
    }
}

bool ListBoxWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) FitColumns();
    return QTableWidget::viewportEvent(event);
}

void ListBoxWidget::changeEvent(QEvent* event)
{
    // Rows as high as the list's text needs, not the platform's roomier default.
    if (event->type() == QEvent::FontChange) {
        const int height = fontMetrics().height() + 4;
        verticalHeader()->setMinimumSectionSize(height);
        verticalHeader()->setDefaultSectionSize(height);
    }
    QTableWidget::changeEvent(event);
}

void ListBoxWidget::FitColumns()
{
    const int total = viewport()->width();
    int used = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const int width = c + 1 == columnCount() ? total - used : qRound(total * shares_[c] / 100.0);
        setColumnWidth(c, width);
        used += width;
    }
}

PictureArea::PictureArea(bool centred, QWidget* parent) : QWidget(parent), centred_(centred)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureArea::SetPicture(PictureRef picture)
{
    picture_ = std::move(picture);
    update();
}

void PictureArea::paintEvent(QPaintEvent*)
{
    if (!picture_ || !picture_->isValid()) return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Drawn at the picture's own size, never stretched: each picture is made
    // at the size of the control that shows it.
    QRectF bounds(QPointF(0, 0), QSizeF(picture_->defaultSize()));
    if (centred_) bounds.moveCenter(QRectF(rect()).center());
    picture_->render(&painter, bounds);
}

Shape::Shape(Form form, QColor fill, int border, QPoint from, QPoint to, QWidget* parent)
    : QWidget(parent), form_(form), fill_(fill), border_(border), from_(from), to_(to)
{
    setFocusPolicy(Qt::NoFocus);
    if (form_ == Form::Line) setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPen pen = border_ > 0 ? QPen(Qt::black, border_) : QPen(Qt::NoPen);
    switch (form_) {
    case Form::Line:
        painter.setPen(pen);
        painter.drawLine(from_, to_);
        break;
    case Form::Rectangle: {
        painter.fillRect(rect(), fill_);
        if (border_ > 0) {
            painter.setPen(pen);
            const qreal half = border_ / 2.0;
            painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
        }
        break;
    }
    case Form::RoundRectangle: {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(fill_);
        // Corner ovals of 16 × 16 pixels.
        const qreal half = border_ / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 8, 8);
        break;
    }
    }
}
