#pragma once

namespace km {

// Makes the game talk: the talk window's class, the activation's talk with
// townspeople and placed people, the placed people's component from their
// layout data, and the conversation state the talk macros read.
struct TalkHooks
{
    static void Register();
};

} // namespace km
