#pragma once

// The assistant's explanation of each built-in function code (0..66), for
// real and for complex mode; "%A" stands for the angle unit.

#include <string>

constexpr int AssistantHintCount = 67;

// The hint of a code in either mode; empty for a code outside 0..66 and for
// the codes the complex table leaves empty.
std::string AssistantHint(int code, bool complexMode);
