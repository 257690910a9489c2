#pragma once

#include "app/form1.h"
#include "fakes/fake_services.h"

namespace lumivex::testing {

/// Services for a Form1 under test: the given dialogs and codec, fake
/// timers, random source and shell shared by the tests that do not look at them.
inline app::Services testServices(platform::Dialogs &dialogs, platform::PictureCodec &codec)
{
    static fakes::FakeTimerFactory timers;
    static fakes::FakeRandom random;
    static fakes::FakeShell shell;
    return {dialogs, codec, timers, random, shell};
}

} // namespace lumivex::testing
