#pragma once

#include "explorer/model/OrbitSettings.h"
#include "explorer/render/OrbitCaches.h"
#include "explorer/render/OrbitFrame.h"
#include "explorer/render/RenderPool.h"
#include "explorer/render/Sampling.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace explorer {

// Draws the 3D views on worker threads in fixed tiles: every pixel depends
// on the view alone, so a picture is the same bits whatever the number of
// threads or the order in which the tiles end.
class OrbitRenderer {
public:
    explicit OrbitRenderer(int threads = 0);
    // Waits for the workers to end the step in hand: nothing of a picture
    // runs once it returns.
    ~OrbitRenderer();
    OrbitRenderer(const OrbitRenderer&) = delete;
    OrbitRenderer& operator=(const OrbitRenderer&) = delete;

    // A picture, waiting for it: null when a newer request took its place.
    // What failed on a worker (memory for a huge picture) is thrown here.
    std::shared_ptr<const OrbitFrame> render(const OrbitSettings& settings, const Sampling& sampling, int size);
    // A picture started on the workers; done(frame) runs on a worker unless
    // a newer request came first. A frame that failed says why, and has no
    // pixels.
    using Done = std::function<void(std::shared_ptr<const OrbitFrame>)>;
    void renderLater(const OrbitSettings& settings, const Sampling& sampling, int size, Done done);
    int threads() const { return pool_.threads(); }

private:
    OrbitCaches caches_;
    // Last, so that it goes first: its workers use the caches.
    RenderPool pool_;

    RenderPool::Job jobFor(const OrbitSettings& settings, const Sampling& sampling, int size, Done done);
    // A stereo picture: the left eye's picture, then the right's, as rounds
    // of one job, then the two in one.
    RenderPool::Job stereoJobFor(const OrbitSettings& settings, const Sampling& sampling, int size, Done done);
};

// Why a picture could not be drawn, in words for the one who asked for it.
std::string failureText(std::exception_ptr error);

} // namespace explorer
