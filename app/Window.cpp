#include "app/Window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/MenuBar1.h"
#include "app/NumberText.h"

namespace {

/// How far a raised text's baseline stands above its unit's [em of the
/// unit's font]: the digit's top a little above the unit's capitals, its
/// foot above the unit's lower-case letters, the same in every window.
constexpr double kSuperscriptRise = 0.375;

/// Counts activations of all windows, those that Show() causes included, so
/// that the window-system activation following a Show() is recognised as the
/// one Show() has already handled.
unsigned long activations = 0;

QString Utf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

/// The family of every control's text. The layouts were drawn for a
/// sans-serif of Helvetica's widths (a caption fills its label, the raised "3"
/// of cm³ sits in the gap after "cm"); such a family is taken where the
/// machine has one, else the platform's own.
QString SystemFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"Helvetica", "Arial", "Liberation Sans", "Nimbus Sans", "Arimo"}) {
            for (const QString& family : installed) {
                // Qt adds the foundry where two foundries offer a family.
                if (family.section(QLatin1String(" ["), 0, 0) == QLatin1String(name)) return family;
            }
        }
        return QApplication::font().family();
    }();
    return family;
}

/// The controls' font. Sizes are points of a layout drawn at 72 dpi, where a
/// point is one layout pixel, so the size is taken in pixels: the text then
/// fits the controls drawn for it whatever the logical dpi of the screen.
QFont ControlFont(const Control& row)
{
    QFont font = QApplication::font();
    font.setFamily(SystemFamily());
    if (row.textSize > 0) font.setPixelSize(row.textSize);
    font.setItalic(row.italic);
    font.setBold(row.bold);
    font.setUnderline(false);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

/// The frame [px] taken for a window system that has shown no window of the
/// program yet: a title bar and thin borders of common size. Too large a
/// guess costs a few pixels of the room until the real frame is known; too
/// small a one, a second fit when it is.
constexpr QMargins kCommonFrame(4, 30, 4, 4);

/// The frame [px] the window system is expected to draw around a window it
/// has not shown yet: the one it drew around a window of the program already
/// shown (it frames all alike), else a common one.
QMargins ExpectedFrame()
{
    for (const QWindow* shown : QGuiApplication::topLevelWindows()) {
        if (shown->isVisible() && !shown->frameMargins().isNull()) return shown->frameMargins();
    }
    return kCommonFrame;
}

/// The top-left [px] of a frame of `size` nearest to `wished` that keeps the
/// frame inside `area`; a frame larger than the area keeps its top and left
/// edges inside it, where the title bar and the menus are.
QPoint Clamped(QPoint wished, QSize size, const QRect& area)
{
    return {std::max(area.left(), std::min(wished.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(wished.y(), area.bottom() + 1 - size.height()))};
}

bool IsContainer(ControlKind kind)
{
    return kind == ControlKind::GroupBox || kind == ControlKind::RoundRectangle ||
           kind == ControlKind::Rectangle;
}

}  // namespace

Window::Window(const WindowProps& props) : props_(props)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Utf8(props.title));
    // A close box, no minimise or zoom buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    setMenuBar(new MenuBar1(this));

    content_ = new QWidget(this);
    QPalette palette = content_->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    content_->setPalette(palette);
    content_->setAutoFillBackground(true);
    setCentralWidget(content_);

    // The window's limits are the content's plus the menu bar above it.
    const int bar = menuBar()->sizeHint().height();
    const int minWidth = props.resizable && props.minWidth > 0 ? props.minWidth : props.width;
    const int minHeight = props.resizable && props.minHeight > 0 ? props.minHeight : props.height;
    const int maxWidth = props.resizable && props.maxWidth > 0 ? props.maxWidth : props.width;
    const int maxHeight = props.resizable && props.maxHeight > 0 ? props.maxHeight : props.height;
    content_->setMinimumSize(minWidth, minHeight);
    content_->setMaximumSize(maxWidth, maxHeight);
    content_->resize(props.width, props.height);
    reportedSize_ = QSize(props.width, props.height);
    content_->installEventFilter(this);
    setMinimumSize(minWidth, minHeight + bar);
    setMaximumSize(maxWidth, maxHeight + bar);
    resize(props.width, props.height + bar);
    FitScreen(QGuiApplication::primaryScreen(), ExpectedFrame());
}

Window::~Window() = default;

int Window::ContentHeight() const { return content_->height(); }

void Window::FitScreen(const QScreen* screen, const QMargins& frame)
{
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(frame);
    const QSize menus(0, menuBar()->sizeHint().height());
    const QSize opening = QSize(props_.width, props_.height) + menus;
    const auto holds = [&room](QSize size) { return size.width() <= room.width() && size.height() <= room.height(); };

    QSize size = opening;
    const bool scrolls = !holds(content_->minimumSize() + menus);
    ScrollContent(scrolls);
    if (scrolls) {
        // The bars the content needs, each taking room from the other.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
        bool down = opening.height() > room.height();
        const bool across = opening.width() > room.width() || (down && opening.width() + bar > room.width());
        down = down || (across && opening.height() + bar > room.height());
        size = (opening + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(room);
    } else if (!holds(opening)) {
        // A resizable window shows less of its content at once.
        size = opening.boundedTo(room);
    }
    const bool resized = size != this->size();
    if (resized) resize(size);

    const QSize framed = size.grownBy(frame);
    if (props_.placement == Placement::Centred && (!framed_ || resized)) {
        const QPoint centred = area.topLeft() + QPoint((area.width() - framed.width()) / 2,
                                                       (area.height() - framed.height()) / 2);
        move(Clamped(centred, framed, area));
    } else if (framed_) {
        // Where the window system put the window, as far as the area allows.
        const QPoint inside = Clamped(pos(), framed, area);
        if (inside != pos()) move(inside);
    }
}

void Window::ScrollContent(bool scrolls)
{
    if (scrolls == (scroller_ != nullptr)) return;
    const int menus = menuBar()->sizeHint().height();
    if (scrolls) {
        scroller_ = new QScrollArea(this);
        scroller_->setFrameShape(QFrame::NoFrame);
        // Tab still goes from control to control; the area follows the focus.
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setPalette(content_->palette());
        scroller_->viewport()->setAutoFillBackground(true);
        takeCentralWidget();
        scroller_->setWidgetResizable(true);  // within the content's own limits
        scroller_->setWidget(content_);
        setCentralWidget(scroller_);
        // The window may now be smaller than its content, down to what the
        // toolkit needs for the menu bar and the bars, and as large as the
        // content with a bar beside and below it.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
        setMinimumSize(0, 0);
        setMaximumSize(content_->maximumSize() + QSize(bar, menus + bar));
    } else {
        takeCentralWidget();
        scroller_->takeWidget();
        delete scroller_;
        scroller_ = nullptr;
        setCentralWidget(content_);
        // The window's limits are the content's plus the menu bar above it.
        setMinimumSize(content_->minimumSize() + QSize(0, menus));
        setMaximumSize(content_->maximumSize() + QSize(0, menus));
    }
    content_->show();
}

void Window::Build(std::initializer_list<Control> table) { Build(std::span(table.begin(), table.size())); }

void Window::Build(std::span<const Control> table)
{
    for (const Control& row : table) {
        if (controls_.contains(Utf8(row.name)))
            qFatal("Window \"%s\": control \"%s\" given twice", qPrintable(windowTitle()), row.name);
        QWidget* parent = content_;
        QPoint origin(0, 0);
        if (row.parent) {
            parent = controls_.value(Utf8(row.parent));
            if (!parent || !origins_.contains(Utf8(row.parent))) Missing(row.parent, "container");
            origin = origins_.value(Utf8(row.parent));
        }
        QWidget* control = Create(row, parent);
        control->setObjectName(Utf8(row.name));
        if (row.kind == ControlKind::Line) {
            // The widget spans the line's bounding box, one pixel thick at least.
            const QRect box = QRect(QPoint(row.left, row.top),
                                    QPoint(row.left + row.width, row.top + row.height)).normalized();
            control->setGeometry(box.translated(-origin));
        } else {
            control->setGeometry(row.left - origin.x(), row.top - origin.y(), row.width, row.height);
        }
        control->setFont(ControlFont(row));
        Control placed = row;
        if (row.raisedIn) {
            const auto* raised = qobject_cast<QLabel*>(control);
            if (!raised) Missing(row.name, "raised label");
            placed.left = RaisedLeft(row.raisedIn);
            WidenGap(row.raisedIn, raised);
            placed.top = RaisedTop(row.raisedIn, raised);
            control->move(placed.left - origin.x(), placed.top - origin.y());
        }
        if (!row.visible) control->setVisible(false);
        control->setEnabled(row.enabled);
        if (IsContainer(row.kind)) origins_.insert(Utf8(row.name), QPoint(row.left, row.top));
        controls_.insert(Utf8(row.name), control);
        table_.push_back(placed);
    }
    KeepFramesBehind();
}

QWidget* Window::Create(const Control& row, QWidget* parent)
{
    switch (row.kind) {
    case ControlKind::StaticText: {
        auto* label = new TextLabel(Utf8(row.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(row.alignment | Qt::AlignTop);
        label->setWordWrap(row.multiLine);
        // Labels never take clicks: a click reaches the control beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    case ControlKind::EditField: {
        auto* field = new QLineEdit(Utf8(row.text), parent);
        // No length limit (Qt's default cuts a field at 32767 characters).
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setAlignment(row.alignment | Qt::AlignVCenter);
        field->setCursorPosition(0);
        return field;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(Utf8(row.text), parent);
        button->setAutoDefault(false);
        if (row.defaultButton) {
            button->setDefault(true);
            if (!defaultButton_) defaultButton_ = button;
        }
        return button;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(Utf8(row.text), parent);
        // Sets are named by the table, else one set per container, never by
        // the widget parent alone: two sets may share one container.
        const QString set = row.radioSet ? Utf8(row.radioSet) : Utf8(row.parent);
        QButtonGroup*& group = radioSets_[set];
        if (!group) {
            group = new QButtonGroup(this);
            group->setObjectName(set);
            group->setExclusive(true);
        }
        group->addButton(radio);
        radio->setChecked(row.on);
        return radio;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(Utf8(row.text), parent);
    case ControlKind::ListBox:
        return new ListBoxWidget(Utf8(row.columns), row.headingRow, row.gridLines, row.scrollBar, parent);
    case ControlKind::Canvas:
    case ControlKind::ImageWell: {
        auto* area = new PictureArea(row.kind == ControlKind::ImageWell, parent);
        if (row.picture) area->SetPicture(row.picture());
        // No handler ever takes a click on a picture.
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
        return area;
    }
    case ControlKind::RoundRectangle:
        return new Shape(Shape::Form::RoundRectangle, QColor(QRgb(row.fill)), row.border, {}, {}, parent);
    case ControlKind::Rectangle:
        return new Shape(Shape::Form::Rectangle, QColor(QRgb(row.fill)), row.border, {}, {}, parent);
    case ControlKind::Line: {
        const QPoint from(row.width < 0 ? -row.width : 0, row.height < 0 ? -row.height : 0);
        return new Shape(Shape::Form::Line, QColor(QRgb(row.fill)), row.border, from,
                         from + QPoint(row.width, row.height), parent);
    }
    case ControlKind::ScrollBar: {
        auto* bar = new QScrollBar(Qt::Vertical, parent);
        bar->setRange(row.minimum, row.maximum);
        bar->setValue(row.value);
        bar->setSingleStep(row.lineStep);
        bar->setPageStep(row.pageStep);
        bar->setTracking(row.liveScroll);
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    }
    Missing(row.name, "known control kind");
}

int Window::RaisedLeft(const char* unitName) const
{
    const QLabel* unit = Label(unitName);
    if (!(unit->alignment() & Qt::AlignLeft)) Missing(unitName, "left-aligned unit label");
    // The gap is the unit's first space; a unit without one ("g/cm") takes
    // the raised text after its end. Rounded down: the glyphs' advances
    // include room beside their ink, and the gap is narrower than a digit.
    const QString before = unit->text().section(QLatin1Char(' '), 0, 0);
    const QRect text = unit->contentsRect().adjusted(unit->margin() + std::max(unit->indent(), 0), 0, 0, 0);
    const int textLeft = unit->mapTo(content_, text.topLeft()).x();
    return textLeft + int(std::lround(QFontMetricsF(unit->font()).horizontalAdvance(before)));
}

void Window::WidenGap(const char* unitName, const QLabel* raised)
{
    QLabel* unit = Label(unitName);
    if (!unit->text().contains(QLatin1Char(' '))) return;  // raised after the unit's end
    // A digit is wider than a space: at the unit's own size it would reach
    // into the slash after the gap. The space takes the digit's width.
    QFont font = unit->font();
    const qreal missing = QFontMetricsF(raised->font()).horizontalAdvance(raised->text()) -
                          QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
    if (missing > 0) font.setWordSpacing(std::ceil(missing));
    unit->setFont(font);
}

int Window::RaisedTop(const char* unitName, const QLabel* raised) const
{
    // Where each label draws its baseline: an ascent below its contents'
    // top, less what a low label raises its text by.
    const auto baseline = [](const QLabel* label) {
        const auto* text = qobject_cast<const TextLabel*>(label);
        return label->contentsRect().top() - (text ? text->Rise() : 0) + QFontMetrics(label->font()).ascent();
    };
    const QLabel* unit = Label(unitName);
    const int unitBaseline = unit->mapTo(content_, QPoint(0, baseline(unit))).y();
    const int lift = int(std::lround(kSuperscriptRise * QFontInfo(unit->font()).pixelSize()));
    return unitBaseline - lift - baseline(raised);
}

void Window::KeepFramesBehind()
{
    // A group box drawn around controls that are not its own (a unit pair
    // framed after the radio buttons were made) would lie above them and take
    // their clicks; it goes behind the first such control instead. Only its
    // frame and caption show, so the picture is the same.
    for (const Control& row : table_) {
        if (row.kind != ControlKind::GroupBox) continue;
        QWidget* frame = controls_.value(Utf8(row.name));
        for (QObject* sibling : frame->parentWidget()->children()) {
            if (sibling == frame) break;
            auto* widget = qobject_cast<QWidget*>(sibling);
            if (widget && widget->geometry().intersects(frame->geometry()) &&
                controls_.key(widget).size() > 0) {
                frame->stackUnder(widget);
                break;
            }
        }
    }
}

void Window::Missing(const char* name, const char* kind) const
{
    qFatal("Window \"%s\": no control \"%s\" of kind %s", qPrintable(windowTitle()), name ? name : "(null)",
           kind);
}

QLabel* Window::Label(const char* name) const { return Find<QLabel>(name); }
QLineEdit* Window::Field(const char* name) const { return Find<QLineEdit>(name); }
QPushButton* Window::Button(const char* name) const { return Find<QPushButton>(name); }
QRadioButton* Window::Radio(const char* name) const { return Find<QRadioButton>(name); }
ListBoxWidget* Window::List(const char* name) const { return Find<ListBoxWidget>(name); }
PictureArea* Window::Picture(const char* name) const { return Find<PictureArea>(name); }
QScrollBar* Window::Scroll(const char* name) const { return Find<QScrollBar>(name); }

QString Window::Text(const char* name) const
{
    QWidget* control = Find<QWidget>(name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(control)) return box->title();
    Missing(name, "control with a text");
}

void Window::SetText(const char* name, const QString& text)
{
    QWidget* control = Find<QWidget>(name);
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* field = qobject_cast<QLineEdit*>(control)) field->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control)) box->setTitle(text);
    else Missing(name, "control with a text");
}

double Window::Number(const char* name) const { return ReadNumber(Text(name).toStdString()); }

void Window::SetNumber(const char* name, double value)
{
    QWidget* control = Find<QWidget>(name);
    SetText(name, QString::fromStdString(FittedNumberText(value, TextFits(control->font(), TextRoom(control)))));
}

void Window::SetRoot(const char* name, double re, double im)
{
    QWidget* control = Find<QWidget>(name);
    SetText(name, QString::fromStdString(RootText(re, im, TextFits(control->font(), TextRoom(control)))));
}

bool Window::IsOn(const char* name) const { return Find<QAbstractButton>(name)->isChecked(); }

void Window::SetOn(const char* name, bool on)
{
    QAbstractButton* button = Find<QAbstractButton>(name);
    QButtonGroup* group = button->group();
    if (!on && group && group->exclusive() && button->isChecked()) {
        // An exclusive set keeps one button on; leave it for the moment.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    } else {
        button->setChecked(on);
    }
}

void Window::ConnectAction(QAbstractButton* button, std::function<void()> handler)
{
    if (qobject_cast<QRadioButton*>(button))
        connect(button, &QAbstractButton::toggled, this, [handler] { handler(); });
    else
        connect(button, &QAbstractButton::clicked, this, [handler] { handler(); });
}

void Window::ConnectTextChange(QLineEdit* field, std::function<void()> handler)
{
    connect(field, &QLineEdit::textChanged, this, [handler] { handler(); });
}

void Window::ConnectValueChanged(QScrollBar* bar, std::function<void()> handler)
{
    connect(bar, &QScrollBar::valueChanged, this, [handler] { handler(); });
}

void Window::Show()
{
    // Recorded first: a platform that activates at once, inside
    // activateWindow(), then finds the activation already handled here.
    shownAt_ = ++activations;
    if (isMinimized()) showNormal();
    else setVisible(true);
    raise();
    activateWindow();
    Event_Activate();
}

bool Window::event(QEvent* event)
{
    // The window system reports the frame it drew once it has shown the
    // window: the fit is made again with it.
    if (!framed_ && (event->type() == QEvent::Show || event->type() == QEvent::Move) && windowHandle() &&
        isVisible()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            framed_ = true;
            FitScreen(windowHandle()->screen(), frame);
        }
    }
    if (event->type() == QEvent::WindowActivate) {
        const bool fromShow = shownAt_ != 0 && shownAt_ == activations;
        shownAt_ = 0;
        if (!fromShow) {
            ++activations;
            Event_Activate();
        }
    }
    return QMainWindow::event(event);
}

void Window::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && defaultButton_ &&
        defaultButton_->isVisible() && defaultButton_->isEnabled()) {
        defaultButton_->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    closed_ = true;
    QMainWindow::closeEvent(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize && content_->size() != reportedSize_) {
        reportedSize_ = content_->size();
        Event_Resizing();
    }
    return QMainWindow::eventFilter(watched, event);
}
