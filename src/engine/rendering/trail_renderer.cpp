#include "engine/rendering/trail_renderer.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace engine {

void TrailRenderer::Clear()
{
    _points.clear();
    _times.clear();
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type)
{
    type.Base<RibbonRenderer>();
    type.Field("_lifetime", &TrailRenderer::_lifetime);
    type.Field("_minPointDistance", &TrailRenderer::_minPointDistance);
}

void TrailRenderer::OnLateFrame()
{
    // The first point rides on the object, and is left behind once it is far enough from the second.
    if (_points.size() < 2 || Distance(_points[0], _points[1]) >= _minPointDistance) {
        _points.emplace(_points.begin());
        _times.emplace(_times.begin());
    }
    _points.front() = GetTransform().Position();
    _times.front() = Time::Now();
    DropPointsBefore(Time::Now() - _lifetime);
}

void TrailRenderer::DropPointsBefore(float time)
{
    while (_times.size() > 1 && _times[_times.size() - 2] <= time) {
        _points.pop_back();
        _times.pop_back();
    }
    // The end creeps along its last stretch instead of jumping from point to point.
    if (const std::size_t last = _times.size() - 1; last > 0 && _times[last] < time) {
        _points[last] = Lerp(_points[last], _points[last - 1], InverseLerp(_times[last], _times[last - 1], time));
        _times[last] = time;
    }
}

}  // namespace engine
