#pragma once

// Where each field lies in the parameter block, for its decoders and encoders alike.

namespace nivalis::blocklayout {

enum Offset {
    VersionAt = 0,
    MaintenanceDateAt = 1,
    TypeAt = 4,
    BackgroundAt = 13,
    BackgroundTimeAt = 14,
    CoefficientAt = 22,
    PeriodAt = 26,
    NumberTensAt = 28,
    NumberUnitsAt = 29,
    CommentAt = 30,
    StartAt = 46,
};
constexpr int CommentLength = 16;
constexpr int StartLength = 5;

} // namespace nivalis::blocklayout
