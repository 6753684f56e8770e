#pragma once
// The pause's state that outlasts a scene, one per world: world().context<PauseState>().

struct PauseState {
  // The time scale saved when the run paused, restored by the countdown's last beat.
  float datatime = 1;
  // The settings panel was opened from the pause panel.
  bool ispause = false;
  // The countdown's beat to show next: 3 whenever no countdown runs.
  int delaysecons = 3;
};
