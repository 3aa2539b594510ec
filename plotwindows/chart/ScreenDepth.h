#pragma once
// ScreenDepth: the screen's bits per pixel, which tests may pretend to be another.

namespace ScreenDepth {

// The primary screen's depth, or the override while one is in force.
int BitsPerPixel();

// While it lives, BitsPerPixel answers `bits`.
class Override
{
public:
    explicit Override(int bits);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    int previous_;
};

} // namespace ScreenDepth
