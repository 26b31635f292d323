#pragma once

#include "explorer/model/OrbitSettings.h"
#include "explorer/pictures/OrbitPicture.h"
#include "explorer/render/OrbitFrame.h"
#include "explorer/render/OrbitRenderer.h"
#include "explorer/window/PictureView.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <memory>
#include <mutex>
#include <optional>

// The explorer's 3D view: the cloud, surface or dots of an orbital, turned
// by dragging (a trackball) or by the arrow keys, zoomed by the wheel, a
// pinch or + and -, reset by a double click or Home. The pictures come from
// worker threads, each announced by a queued signal: while the view moves it
// shows quick frames, at rest it refines them until the picture is final.
class OrbitView : public PictureView {
    Q_OBJECT
public:
    explicit OrbitView(QWidget* parent = nullptr);
    ~OrbitView() override;

    // Everything but the camera and zoom, which the view keeps.
    void setSettings(const explorer::OrbitSettings& settings);
    const explorer::OrbitSettings& settings() const { return settings_; }
    void setSliceSquare(const std::optional<explorer::SliceSquare>& square);
    void setCamera(const explorer::OrbitCamera& camera);
    void resetView();

    void setSpinning(bool on);
    bool spinning() const { return spinTimer_.isActive(); }
    // Whether the picture shown is the final one for the view as it is.
    // The picture of the present view is on the screen, as sampled for now.
    bool isFinal() const;
    // A superposition's clock runs: its frames may come from a grid.
    void setPlaying(bool on);
    explorer::Sampling sampling() const;
    std::shared_ptr<const explorer::OrbitFrame> shownFrame() const { return frame_; }
    // The final picture, drawn at scale times the view's size; what failed
    // on the workers is thrown.
    QImage picture(int scale = 1);
    // What a picture at scale times the view's size is drawn from, and the
    // picture with its labels from the frame drawn for it.
    struct Enlarged {
        explorer::OrbitSettings settings;
        int size;
        explorer::PictureOptions options;
        std::optional<explorer::SliceSquare> square;
    };
    Enlarged enlarged(int scale) const;
    static QImage pictureOf(const explorer::OrbitFrame& frame, const Enlarged& enlarged);

signals:
    void spinningChanged(bool on);
    void frameShown(bool final);
    // A picture could not be drawn; the view tries again once it changes.
    void failed(const QString& reason);
    // From a worker: a picture waits in the mailbox.
    void frameDone();

protected:
    void redraw() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool playing_ = false;
    std::unique_ptr<explorer::OrbitRenderer> renderer_;
    explorer::OrbitSettings settings_;
    std::optional<explorer::SliceSquare> square_;
    std::shared_ptr<const explorer::OrbitFrame> frame_;
    // The worker leaves its picture here, under a lock that the thread
    // sanitizer sees (Qt's event queue, through which the signal goes, it
    // cannot see into).
    std::mutex mailboxMutex_;
    std::shared_ptr<const explorer::OrbitFrame> mailbox_;
    QTimer spinTimer_;
    QElapsedTimer spinClock_;
    bool dragging_ = false;
    QPointF dragFrom_;
    // The request in flight, and whether the view moved since it left.
    bool inFlight_ = false;
    bool stale_ = false;
    // The view whose picture failed last, not asked for again.
    std::optional<std::pair<explorer::OrbitSettings, int>> failedView_;

    bool moving() const { return dragging_ || spinning(); }
    void changed();  // the view moved: a quick frame, then the final one
    void request();
    void arrived();
    void zoomBy(double factor);
};
