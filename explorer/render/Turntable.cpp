#include "explorer/render/Turntable.h"

#include "explorer/model/FileNames.h"

#include <stdexcept>

namespace explorer {

OrbitSettings turntableFrame(const OrbitSettings& start, int index, int count)
{
    OrbitSettings frame = start;
    frame.camera = start.camera.turnedAboutZ(360.0 * index / count);
    return frame;
}

bool renderTurntable(OrbitRenderer& renderer, const OrbitSettings& start, int size, int count,
                     const std::function<bool(int index, const OrbitFrame& frame, const std::string& fileName)>& keep)
{
    for (int k = 0; k < count; ++k) {
        const OrbitSettings settings = turntableFrame(start, k, count);
        const auto frame = renderer.render(settings, kFinalSampling, size);
        if (!frame)
            throw std::runtime_error("the picture was replaced by another");
        if (!keep(k, *frame, orbitFrameFileName(settings, k, count)))
            return false;
    }
    return true;
}

} // namespace explorer
