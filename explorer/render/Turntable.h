#pragma once

#include "explorer/model/OrbitSettings.h"
#include "explorer/render/OrbitFrame.h"
#include "explorer/render/OrbitRenderer.h"

#include <functional>
#include <string>

namespace explorer {

// One turn about z in count frames, for slides and videos: frame k shows
// the view of start with its camera turned by 360 k / count degrees.
OrbitSettings turntableFrame(const OrbitSettings& start, int index, int count);

// Draws the frames in turn, final and size pixels a side, and hands each
// with its file name to keep; stops, returning false, as soon as keep does.
// What fails on the workers is thrown here.
bool renderTurntable(OrbitRenderer& renderer, const OrbitSettings& start, int size, int count,
                     const std::function<bool(int index, const OrbitFrame& frame, const std::string& fileName)>& keep);

} // namespace explorer
