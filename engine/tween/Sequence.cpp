/*
 * Forwards each call to the TweenSystem that holds the timeline, with self_, the sequence's own
 * tween handle, as the key. When self_ has no system, the calls do nothing and duration() is 0.
 * The flag passed last tells appending from inserting at a given time.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace eng {

Sequence& Sequence::Append(Tween tween) {
  // The 0 is ignored: with the flag true, the system uses the timeline's current duration as the
  // start.
  if (TweenSystem* s = self_.system()) s->SequenceInsert(self_, 0, tween, true);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  if (TweenSystem* s = self_.system()) s->SequenceInsert(self_, time, tween, false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSystem* s = self_.system()) s->SequenceInterval(self_, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenSystem* s = self_.system()) s->SequenceInsertCall(self_, 0, std::move(callback), true);
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (TweenSystem* s = self_.system()) s->SequenceInsertCall(self_, time, std::move(callback), false);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  self_.SetDelay(seconds);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  self_.OnComplete(std::move(callback));
  return *this;
}

float Sequence::duration() const {
  const TweenSystem* s = self_.system();
  return s ? s->SequenceDuration(self_) : 0;
}

}  // namespace eng
