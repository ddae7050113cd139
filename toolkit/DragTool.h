#pragma once

namespace toolkit {

// The mouse buttons held during a move.
struct HeldButtons {
    bool left = false;
    bool right = false;
};

// What a mouse drag over a view or a read-out drives: a press (any button)
// starts the drag, and each move continues it. Windows hand their mouse
// events to a tool and do nothing else with them.
class DragTool {
public:
    virtual ~DragTool() = default;
    // View pixels, y down.
    virtual void Press(int x, int y) = 0;
    virtual void Drag(HeldButtons held, int x, int y) = 0;
};

} // namespace toolkit
