#pragma once

namespace engine {

class RectTransform;

/// Runs the layout groups and fitters, after the late hooks, and only where something has changed.
namespace Layout {

/// Notes that the rectangle's size, content or children have changed.
void Invalidate(const RectTransform& rect);
/// Lays out all that is pending now, for code that cannot wait for the frame's end.
void Update();

/// The width (axis 0) or height (axis 1) that an object asks for: its LayoutItem's, else its group's, else its
/// graphic's, else 0.
float PreferredLength(const RectTransform& rect, int axis);

}  // namespace Layout
}  // namespace engine
