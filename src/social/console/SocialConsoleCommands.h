#pragma once

namespace km {

// The console command that opens the banking window.
namespace SocialConsoleCommands {

void Register();

} // namespace SocialConsoleCommands

} // namespace km
