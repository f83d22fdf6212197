/*
 * Describes the size curve to the type system, on top of what the base effect describes.
 */
#include "library/fx/size_over_time.h"

#include "engine/data/type_builder.h"

namespace library {

void SizeOverTime::Describe(engine::TypeBuilder<SizeOverTime>& type)
{
    type.Base<OverTimeEffect>();
    type.Field("Size", &SizeOverTime::Size);
}

}  // namespace library
