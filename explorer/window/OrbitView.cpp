#include "explorer/window/OrbitView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr double kSpinSpeed = 20;  // degrees a second
constexpr double kKeyTurn = 5;     // degrees an arrow key turns
constexpr double kKeyZoom = 1.15;
constexpr double kMinZoom = 0.2, kMaxZoom = 20;

} // namespace

OrbitView::OrbitView(QWidget* parent)
    : QWidget(parent)
    , renderer_(std::make_unique<explorer::OrbitRenderer>())
{
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("3D view"));
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    notifier_ = new QSocketNotifier(wake_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        std::uint64_t count;
        [[maybe_unused]] const ssize_t got = read(wake_, &count, sizeof count);
        std::shared_ptr<const explorer::OrbitFrame> frame;
        {
            const std::lock_guard lock(mailboxMutex_);
            frame = std::move(mailbox_);
        }
        if (frame)
            arrived(std::move(frame));
    });
    spinTimer_.setInterval(16);
    connect(&spinTimer_, &QTimer::timeout, this, [this] {
        const double seconds = spinClock_.restart() / 1000.0;
        settings_.camera.spinAboutZ(kSpinSpeed * std::min(seconds, 0.1));
        changed();
    });
}

OrbitView::~OrbitView()
{
    // The workers end here, before the widget they report to goes.
    renderer_.reset();
    delete notifier_;
    ::close(wake_);
}

void OrbitView::setSettings(const explorer::OrbitSettings& settings)
{
    explorer::OrbitSettings next = settings;
    next.camera = settings_.camera;
    next.zoom = settings_.zoom;
    if (next == settings_ && frame_)
        return;
    settings_ = next;
    setAccessibleDescription(explorer::orbitDescription(settings_));
    changed();
}

void OrbitView::setSliceSquare(const std::optional<explorer::SliceSquare>& square)
{
    const bool same = square.has_value() == square_.has_value()
        && (!square || (square->plane == square_->plane && square->offset == square_->offset));
    square_ = square;
    if (!same)
        showFrame();
}

void OrbitView::setTextScale(double scale)
{
    options_.textScale = scale;
    showFrame();
}

void OrbitView::setCamera(const explorer::OrbitCamera& camera)
{
    settings_.camera = camera;
    changed();
}

void OrbitView::resetView()
{
    settings_.camera = explorer::OrbitCamera::standard();
    settings_.zoom = 1;
    changed();
}

void OrbitView::setSpinning(bool on)
{
    if (on == spinning())
        return;
    if (on) {
        spinClock_.start();
        spinTimer_.start();
    } else {
        spinTimer_.stop();
        changed();
    }
    emit spinningChanged(on);
}

bool OrbitView::isFinal() const
{
    return frame_ && frame_->sampling == explorer::kFinalSampling && frame_->settings == settings_
        && frame_->size == pictureSize();
}

QRectF OrbitView::pictureRect() const
{
    const double side = std::min(width(), height());
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

int OrbitView::pictureSize() const
{
    return int(std::lround(pictureRect().width() * devicePixelRatioF()));
}

QPointF OrbitView::toPicture(const QPointF& at) const
{
    const QRectF square = pictureRect();
    return { (at.x() - square.left()) / square.width() * 2 - 1, 1 - (at.y() - square.top()) / square.height() * 2 };
}

void OrbitView::changed()
{
    stale_ = true;
    if (!inFlight_)
        request();
}

void OrbitView::request()
{
    const int size = pictureSize();
    if (size < 2 || !isVisible())
        return;
    // Moving: quick frames. At rest: a quick frame when the one shown is for
    // another view, then the final one.
    const bool shownIsCurrent = frame_ && frame_->settings == settings_ && frame_->size == size;
    const explorer::Sampling sampling = moving() || !shownIsCurrent ? explorer::kDragSampling : explorer::kFinalSampling;
    if (!moving() && isFinal()) {
        stale_ = false;
        return;
    }
    inFlight_ = true;
    stale_ = false;
    renderer_->renderLater(settings_, sampling, size, [this](std::shared_ptr<const explorer::OrbitFrame> frame) {
        {
            const std::lock_guard lock(mailboxMutex_);
            mailbox_ = std::move(frame);
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t put = write(wake_, &one, sizeof one);
    });
}

void OrbitView::arrived(std::shared_ptr<const explorer::OrbitFrame> frame)
{
    inFlight_ = false;
    frame_ = std::move(frame);
    showFrame();
    emit frameShown(isFinal());
    if (stale_ || !isFinal())
        request();
}

void OrbitView::showFrame()
{
    if (!frame_)
        return;
    const double ratio = devicePixelRatioF();
    options_.pixelRatio = ratio;
    picture_.setDevicePixelRatio(1);
    explorer::drawOrbitPicture(*frame_, options_, square_, picture_);
    picture_.setDevicePixelRatio(ratio);
    update();
}

QImage OrbitView::picture(int scale)
{
    if (scale <= 1 && isFinal()) {
        QImage copy = picture_.copy();
        copy.setDevicePixelRatio(1);
        return copy;
    }
    // Its own workers, so that the view's request in flight goes on.
    explorer::OrbitRenderer renderer;
    explorer::PictureOptions options = options_;
    options.pixelRatio = devicePixelRatioF() * scale;
    const auto frame = renderer.render(settings_, explorer::kFinalSampling, pictureSize() * std::max(1, scale));
    return explorer::orbitPicture(*frame, options, square_);
}

void OrbitView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF square = pictureRect();
    painter.fillRect(rect(), Qt::black);
    if (!picture_.isNull())
        painter.drawImage(square, picture_);
}

void OrbitView::resizeEvent(QResizeEvent*)
{
    changed();
}

void OrbitView::showEvent(QShowEvent*)
{
    changed();
}

void OrbitView::mousePressEvent(QMouseEvent* event)
{
    setSpinning(false);
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    dragFrom_ = toPicture(event->position());
}

void OrbitView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPointF to = toPicture(event->position());
    settings_.camera.drag(dragFrom_.x(), dragFrom_.y(), to.x(), to.y());
    dragFrom_ = to;
    changed();
}

void OrbitView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        changed();
    }
}

void OrbitView::mouseDoubleClickEvent(QMouseEvent*)
{
    resetView();
}

void OrbitView::zoomBy(double factor)
{
    settings_.zoom = std::clamp(settings_.zoom * factor, kMinZoom, kMaxZoom);
    changed();
}

void OrbitView::wheelEvent(QWheelEvent* event)
{
    zoomBy(std::pow(1.0015, event->angleDelta().y()));
}

bool OrbitView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomBy(1 + gesture->value());
            return true;
        }
    }
    return QWidget::event(event);
}

void OrbitView::keyPressEvent(QKeyEvent* event)
{
    if (spinning()) {
        setSpinning(false);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        settings_.camera.rotateAboutUp(-kKeyTurn);
        break;
    case Qt::Key_Right:
        settings_.camera.rotateAboutUp(kKeyTurn);
        break;
    case Qt::Key_Up:
        settings_.camera.rotateAboutRight(-kKeyTurn);
        break;
    case Qt::Key_Down:
        settings_.camera.rotateAboutRight(kKeyTurn);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(kKeyZoom);
        return;
    case Qt::Key_Minus:
        zoomBy(1 / kKeyZoom);
        return;
    case Qt::Key_Home:
        resetView();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    changed();
}

void OrbitView::contextMenuEvent(QContextMenuEvent* event)
{
    emit menuRequested(event->globalPos());
}
