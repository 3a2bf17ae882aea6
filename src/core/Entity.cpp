/*
 * Implements what entities share: the kind test, removal, and the picture and collision-box
 * queries. Picture data is read through `game`, and the picture helpers fall back to a neutral
 * result when there is no sprite or no game. g() has no such fallback and needs `game` set.
 */
#include "core/Entity.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"

namespace nubo {

// Ids start at 1 because 0 is Entity's own. They follow the order of first use, so they can differ
// between runs.
KindId RegisterKindId() {
  static KindId next = 0;
  return ++next;
}

bool Entity::IsKind(KindId k) const {
  return std::find(kinds_.begin(), kinds_.end(), k) != kinds_.end();
}

Globals& Entity::g() const {
  return game->g;
}

// alive_ is cleared before the handler runs, so a Destroy call made inside Destroyed returns at
// once and the handler runs only once.
void Entity::Destroy() {
  if (!alive_) return;
  alive_ = false;
  Destroyed();
}

void Entity::SetSprite(SpriteId id) {
  sprite_index = id;
  image_index = 0;
  image_speed = id == kNoSprite || !game ? 0 : game->graphics().Sprite(id).speed;
}

void Entity::DrawSelf() {
  if (sprite_index == kNoSprite || !game) return;
  game->graphics().DrawSprite(sprite_index, image_index, x, y, image_xscale, image_yscale,
                              image_angle, image_blend, image_alpha);
}

bool Entity::HasMask() const {
  return (mask_index != kNoSprite ? mask_index : sprite_index) != kNoSprite && game;
}

Box Entity::Bounds() const {
  return BoundsAt(x, y);
}

// The box follows the picture's scale and flips with a negative scale; the angle is ignored,
// as every rotating entity of the game is round or only wobbles.
Box Entity::BoundsAt(double px, double py) const {
  const SpriteId mask = mask_index != kNoSprite ? mask_index : sprite_index;
  // With no mask the box shrinks to the point itself.
  if (mask == kNoSprite || !game) return {px, py, px, py};
  const SpriteInfo& s = game->graphics().Sprite(mask);
  double l = px + (s.bbox.left - s.ox) * image_xscale;
  double r = px + (s.bbox.right - s.ox) * image_xscale;
  double t = py + (s.bbox.top - s.oy) * image_yscale;
  double b = py + (s.bbox.bottom - s.oy) * image_yscale;
  // With image_xscale = -1, edges 10 and 54 around origin 32 become px + 22 and px - 22; swapping
  // restores left <= right.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l, t, r, b};
}

double Entity::SpriteWidth() const {
  if (sprite_index == kNoSprite || !game) return 0;
  return game->graphics().Sprite(sprite_index).w * std::abs(image_xscale);
}

double Entity::SpriteHeight() const {
  if (sprite_index == kNoSprite || !game) return 0;
  return game->graphics().Sprite(sprite_index).h * std::abs(image_yscale);
}

int Entity::FrameCount() const {
  if (sprite_index == kNoSprite || !game) return 1;
  return game->graphics().Sprite(sprite_index).frames;
}

}  // namespace nubo
