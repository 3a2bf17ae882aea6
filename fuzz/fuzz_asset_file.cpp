// The picture, sound and music files as start-up measures them (their sizes and lengths from
// the headers) and a picture as the drawing decodes it, against a manifest size or none: any
// bytes are measured or refused, never read past or trusted for an allocation.
#include "FuzzCheck.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  fuzz::SharedPlatform();
  if (size == 0) return 0;
  static const char* const kNames[] = {"picture.png", "sound.wav", "music.ogg", "picture.png"};
  const int kind = data[0] % 4;
  const std::string dir = fuzz::ScratchDir();
  if (!fuzz::WriteBytes(dir + "/" + kNames[kind], fuzz::Text(data + 1, size - 1))) std::abort();
  Manifest m;
  std::string error;
  if (kind == 0 || kind == 3) {
    m.sprites.emplace_back();
    m.sprites.back().name = "spr_Fuzz";
    m.sprites.back().path = kNames[0];
    // The first byte's high bits ask for a frame size of 16 x 16 pixels: the picture must match.
    if (data[0] & 0x80) m.sprites.back().w = m.sprites.back().h = 16;
    Graphics graphics;
    GraphicsConfig c;
    c.window = false;
    c.draw = kind == 3;
    if (!graphics.Open(c, error)) std::abort();
    if (graphics.LoadAssets(m, dir, error)) {
      const SpriteInfo& s = graphics.Sprite(graphics.FindSprite("spr_Fuzz"));
      FUZZ_CHECK(s.w > 0 && s.h > 0);
      FUZZ_CHECK(!(data[0] & 0x80) || (s.w == 16 && s.h == 16));
      graphics.WaitForPictures();
    }
    graphics.Close();
  } else {
    SoundEntry sound;
    sound.name = "snd_Fuzz";
    sound.path = kNames[kind];
    (kind == 1 ? m.sounds : m.music).push_back(sound);
    Audio audio;
    audio.Open(false);
    if (audio.LoadAssets(m, dir, error)) {
      const double length = audio.Length(audio.Find("snd_Fuzz"));
      FUZZ_CHECK(length >= 0 && length < 1e12);
    }
    audio.Close();
  }
  return 0;
}
