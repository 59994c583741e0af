// A mouse for scripted runs: absent unless asked for; its state is set by the key script.
#pragma once

#include "platform/Mouse.h"

namespace platform {

class ScriptMouse : public Mouse {
 public:
  explicit ScriptMouse(bool present = false) : present_(present) {}
  int Reset() override { return present_ ? -1 : 0; }
  MouseState Query() override { return state_; }
  void SetPosition(int x, int y) override {
    state_.x = x;
    state_.y = y;
  }
  void Set(const MouseState& s) { state_ = s; }
  void SetPresent(bool present) { present_ = present; }

 private:
  bool present_;
  MouseState state_;
};

}  // namespace platform
