#pragma once

#include "text/TextProvider.h"

namespace km {

// The text provider the content root makes when no other was set.
class DefaultTextProvider : public TextProvider
{
};

} // namespace km
