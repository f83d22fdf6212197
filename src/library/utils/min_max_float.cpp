/*
 * Draws from the range and reads it from data.
 */
#include "library/utils/min_max_float.h"

#include "engine/data/data_node.h"
#include "engine/math/random.h"

namespace library {

float MinMaxFloat::GetRandom() const
{
    // A constant has NaN as its Max, which makes this comparison false and returns Min.
    return Min < Max ? engine::Random::Range(Min, Max) : Min;
}

void MinMaxFloat::Read(const engine::DataNode& node, engine::DataReader&)
{
    // A single number goes through the converting constructor, which sets that NaN.
    if (!node.IsList())
        *this = node.AsFloat();
    else if (node.Items().size() == 2)
        *this = {node.Items()[0].AsFloat(), node.Items()[1].AsFloat()};
    else
        node.FailExpecting("a number or [min, max]");
}

}  // namespace library
