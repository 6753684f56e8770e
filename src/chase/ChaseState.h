#pragma once
// What the chaser and the camera rig share with the rest of the run, one per world:
// world().context<ChaseState>(). Grouped by the component that owns each value.

struct ChaseState {
  // The chaser (emty).
  struct Emty {
    // A stumble may be counted: false for 0.1 s after one was, so that one contact counts once.
    bool alowcallhere = true;
    // While set, the chaser's frame update watches for it reaching the character.
    bool isactac = false;
    // The stumble count: 1 while the chaser is close (the next stumble is the catch), 0
    // once it has dropped out.
    int die = 1;
  } emty;
  // The chaser's follower (folow): how far behind the character, along z, and how far to
  // the side (only during the catch).
  struct Folow {
    float distance = 7;
    float height1 = 0;
  } folow;
  // The chaser's hands (IkEmty): reach weights of the left and the right hand, 0..1.
  struct IkEmty {
    float iklegth = 0;
    float iklegth1 = 0;
  } ikEmty;
  // The camera rig (Perencamera): easing rates of its height and of its z, and whether a
  // run's start sequence has begun (only then do the rig and the camera follow the run).
  struct Rig {
    float heightDamping = 2;
    float heightDamping2 = 3;
    bool isfolowwenstartnew = false;
  } perencamera;
  // The camera (Camerafolow): its rate of turning toward its look-at target.
  struct Camera {
    float speed = 1.5f;
  } camerafolow;
};
