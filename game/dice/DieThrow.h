#pragma once
// The motions every thrown die shares: the throw itself, the settling test, the rest that
// follows, and the slow turn of a die waiting to be thrown.
#include "engine/core/Math.h"

namespace eng {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace eng

// Gravity on, collider solid, layer "rollingDice" (unless `switchLayer` is false, as for enemy
// dice), then the velocities. Planar speeds above the table's cap are clamped by the body.
void ThrowDie(eng::Rigidbody& body, eng::BoxCollider& collider, eng::Vec3 velocity, eng::Vec3 angularVelocity,
              bool switchLayer = true);

// The rest test every family shares (the enemy dice allow 0.005 of spin).
constexpr float kRestSpeed = 0.2f, kRestSpin = 0.004f;

// Both strict: |velocity| < maxSpeed and |angular velocity| < maxSpin.
bool IsSettled(const eng::Rigidbody& body, float maxSpeed = kRestSpeed, float maxSpin = kRestSpin);

// A settled die is stopped, floats (gravity off) and becomes a trigger, so other dice pass
// through it while it is carried to its place.
void RestDie(eng::Rigidbody& body, eng::BoxCollider& collider);

// The flick of a die let go this frame: the pointer's velocity over its last moments
// (eng::Input::pointerVelocity), scaled so that a steady drag of d per 1/60 s frame throws at
// d x 80 at any frame rate. Read it when the pointer is released.
constexpr float kFlickPerSecond = 80.0f / 60.0f;
eng::Vec2 FlickVelocity();

// One frame of idle turning: 45 degrees per second about the world axis (1, 1, 0).
void IdleTurn(eng::Transform& transform, float deltaTime);

// A turn drawn evenly over every way a die can lie, from the game's Random: every die waiting to
// be thrown is laid out turned so. A throw spins a die about one axis, and the felt stops it
// within a roll or two, so the pose it leaves the hand in still shows in the face it lands on:
// dice that always started from one pose (or from one moment of their idle turning) would come
// up with that pose's faces more often than the others.
eng::Quat AnyPose();

// A random integer in [lo, hi] for each axis, as a spin in radians per second.
eng::Vec3 RandomSpin(int lo, int hi);
