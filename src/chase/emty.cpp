#include "chase/emty.h"

#include "core/Animator.h"

void emty::jump() {
  if (vq::Animator* animator = animationPlayer.get()) animator->setBool("jump", true);
}

void emty::ExitJump() {
  if (vq::Animator* animator = animationPlayer.get()) animator->setBool("jump", false);
}

// The stumble count, the gate, the approach and the catch come with the chaser's rig.
void emty::startatact() {}

vq::Routine emty::alowcalltheactact() {
  co_return;
}

vq::Routine emty::animationrunplay() {
  co_return;
}

void emty::OnanimationCash() {}

void emty::exittheactack() {}

vq::Routine emty::intheplay() {
  co_return;
}

void emty::actac() {}

void emty::ResutTranformemty() {}

void emty::Agan() {}

void emty::OnthePause() {}

void emty::OntheResume() {}
