#pragma once
// The skinned-mesh refresh: when the application is paused and again when it resumes, every
// skinned mesh renderer of the loaded scenes has its shared mesh's vertex positions, colours,
// 32-bit colours and first texture coordinates read and written back unchanged, so the
// graphics driver is sent them again. One information line tells how many were refreshed.

#include "platform/engine/behaviour.h"

namespace game {

class bugFix : public eng::Behaviour {
  ENG_CLASS(bugFix, eng::Behaviour)

 public:
  // The pause flag of the report is not looked at: pause and resume do the same.
  void on_app_pause(bool paused) override;
};

}  // namespace game
