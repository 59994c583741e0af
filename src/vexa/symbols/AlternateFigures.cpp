// The figures of the alternate symbol table ("\" and the overlay characters), one row per
// symbol character. Overlay-capable characters with a base figure draw that instead.
#include <array>

#include "vexa/symbols/SymbolFigures.h"

namespace vexa {
namespace {

struct FigureRow {
  char symbol;
  std::string_view figure;
};

constexpr std::string_view kReserved = "sD:bm-4,-3r8d6l8u6|sX:0,0";

constexpr std::array<FigureRow, 94> kAlternate = {{
    // clang-format off
    {' ', ""},  // blank: only the point
    {'!', "sD:bu7m+8,11l16m+8,-11|rP:0,1,s|kD:c0bu3d3bd2d0"},  // emergency
    {'"', kReserved},
    {'#', ""},  // base figure: star
    {'$', "sO:0,0,8|sD:bm+3,-3hl4gd2fr4fd2gl4h|sD:bu6d12"},  // bank
    {'%', kReserved},
    {'&', ""},  // base figure: diamond
    // crash site
    {'\'', "sD:bm+2,-2ta135bu7d13bm-8,-8r16bdl16bm+5,6r6ta0|"
     "rD:bm-8,5r6bm-3,-3d6bm-2,-1m+4,-4bm+0,4m-4,-4"},
    {'(', ""},  // cloudy: extra strokes
    {')', kReserved},
    {'*', "sD:bu6d12|sD:bm-5,-3m+10,6|sD:bm-5,3m+10,-6"},  // snow
    {'+', "sD:bu7d14|sD:bm-4,-3r8"},  // church: a cross
    {',', "sO:0,-3,3|sO:-3,2,3|sO:3,2,3|sD:bd4d3"},  // girl scouts: trefoil
    {'-', "sD:bm-6,5u6e6f6d6l12|sD:bm-1,5u3r2d3|sD:bm+4,-3u6bm-5,0r10"},  // house with antenna
    {'.', "sD:bm-4,-4e3r2f3d2g4d2bd2d0"},  // ambiguous: question mark
    {'/', "sO:0,0,5|sD:bm-8,0r16|sD:bu7d14"},  // waypoint
    {'0', ""},  // base figure: circle
    {'1', "sD:bm-5,-5r10d10l10u10|sD:bm-1,-1ed4lr2"},
    {'2', "sD:bm-5,-5r10d10l10u10|sD:bm-2,-1er2fg3lr4"},
    {'3', "sD:bm-5,-5r10d10l10u10|sD:bm-2,-2r4g2rfgl3"},
    {'4', "sD:bm-5,-5r10d10l10u10|sD:bm+1,2u4g3r4"},
    {'5', "sD:bm-5,-5r10d10l10u10|sD:bm+2,-2l4d2r3fgl3"},
    {'6', "sD:bm-5,-5r10d10l10u10|sD:bm+2,-2l3gd2fr2ehl3"},
    {'7', "sD:bm-5,-5r10d10l10u10|sD:bm-2,-2r4dg3"},
    {'8', "sD:bm-5,-5r10d10l10u10|sD:bm-1,-2r2fgl2hebd2gfr2eh"},
    {'9', "sD:bm-5,-5r10d10l10u10|sD:bm-2,2r3eu2hl2gfr3"},
    {':', "sO:-4,2,2|sO:4,2,2|sO:0,-3,2|sP:-4,2|sP:4,2|sP:0,-3"},  // hail
    {';', "sD:bm-7,-2r14|sD:bm-4,-2m-2,7bm+8,-7m+2,7|sD:bm-8,2r16"},  // picnic table
    {'<', "sD:bm-4,7u14|rD:bm-4,-7m+9,3m-9,3|rP:-2,-4"},  // advisory: red flag
    {'=', kReserved},
    {'>', ""},  // base figure: car
    {'?', "sD:bm-5,-6r10d12l10u12|sP:0,1|kD:c0bu4d0bd2d4"},  // information
    {'@', "sO:0,0,3|sP:0,1|sA:-3,0,7,0,90|sA:3,0,7,180,270"},  // hurricane
    {'A', ""},  // base figure: box
    {'B', "sD:bu3d6|sD:bm-3,-2m+6,4|sD:bm-3,2m+6,-4|sD:bm-8,5r16l3e1bf1h1"},  // blowing snow
    {'C', "sO:0,0,7|sO:0,0,3|rD:bm-5,-3f2bm+6,-2g2bm-6,6e2bm+6,2h2"},  // coast guard
    {'D', "sO:-4,-1,1|sD:bm-4,0g1|sO:3,-1,1|sD:bm+3,0g1|sO:0,3,1|sD:bd4g1"},  // drizzle
    {'E', "sD:bm-5,6e2h2e2h2e2h2|sD:bm-1,6e2h2e2h2e2h2|sD:bm+3,6e2h2e2h2e2h2"},  // smoke
    {'F', "sD:bm-7,0e2f3e3f3e2|sO:-3,4,1|sO:3,4,1"},  // freezing rain
    {'G', "sD:bm-5,0r10g5h5|sD:bu6d4|sD:bm-2,-5m+4,2|sD:bm-2,-3m+4,-2"},  // snow shower
    {'H', "sO:-3,0,3|sO:3,0,3"},  // haze
    {'I', "sD:bm-5,0r10g5h5|sO:0,-4,1|sP:0,-4"},  // rain shower
    {'J', "yD:bm+3,-8g5r4g6e2m+4,-8l4e4l1|yP:0,0"},  // lightning
    {'K', "sD:bm-3,-3r6d10l6u10|sD:bm-2,-3u5|sD:bm-2,0r4bd2l4"},  // handheld radio
    {'L', "sD:bm-2,-4r4m+1,10l6m+1,-10|sD:bm-2,-4u3r4d3|sD:bm-2,-7e2f2|yD:bm+4,-6r4bm-12,0l4"},
    {'M', kReserved},
    {'N', "sD:bm-4,3r8m-2,3l4m-2,-3|sD:bm-3,3m+3,-9m+3,9|sD:bm-8,6r3bm+10,0r3"},  // buoy
    {'O', "sD:bu8m+2,3d8r1d2l6u2r1u8m+2,-3|rD:bm-1,5d2bm+2,-2d2"},  // rocket
    {'P', "sD:bm-6,-5r12d10l12u10|sD:bm-2,3u6r3fdgl3"},  // parking
    {'Q', "sD:bm-8,0r3m+1,-4m+2,8m+2,-8m+1,4r3"},  // earthquake
    {'R', "sD:bm-3,-6d12|sD:bm-5,-6d3r4u3|sD:bm+3,-6d12|sD:bm+3,-6r1d6l1"},  // restaurant
    {'S', "sD:bm-2,-2r4d4l4u4|sD:bm-8,-1r5d2l5u2|sD:bm+3,-1r5d2l5u2|sD:bu2u3"},  // satellite
    {'T', ""},  // thunderstorm: extra strokes
    // sunny: the upper half
    {'U', "yA:0,0,8,0,180|yD:bm-11,-8m-5,-5|yD:bm+10,-8m+5,-5|yD:bm+0,-11u6"},
    {'V', "sD:bm-4,-5r8m+3,5m-3,5l8m-3,-5m+3,-5|sX:0,0"},  // VORTAC
    {'W', ""},  // base figure: circle
    {'X', "sD:bm-6,4u8r3fdgl3br1f4|sD:bm+1,0f4bl4e4"},  // pharmacy: Rx
    {'Y', kReserved},
    {'Z', kReserved},
    {'[', "sD:bm-8,-2r16d3l4d3l8u3l4u3"},  // wall cloud
    {'\\', kReserved},
    {']', kReserved},
    {'^', ""},  // base figure: aircraft
    {'_', ""},  // base figure: circle
    {'`', ""},  // rain: extra strokes
    {'a', ""},  // base figure: circle and diamond
    {'b', "sD:bm+3,-3hl4gd2fr4fd2gl4h|sD:bm-9,0r4bm+10,0r4"},  // blowing dust
    {'c', ""},  // base figure: triangle in a circle
    {'d', "sD:bm-7,-3d6r2e2u2h2l2|sD:bm+1,-3f6bl6e6"},  // DX spot
    {'e', ""},  // sleet: extra strokes
    {'f', "sD:bm-7,-5r14m-6,10l2m-6,-10|sD:bm-5,-2r10"},  // funnel cloud
    {'g', "sD:bm-4,7u14|rD:bm-4,-7m+8,2m-8,2|rP:-2,-5|rD:bm-4,-2m+8,2m-8,2|rP:-2,0"},  // gale
    {'h', "sD:bm-7,6u8r14d8l14|sD:bm-8,-2m+2,-4r12m+2,4|sD:bm-2,6u4r4d4"},  // store
    {'i', "sD:bm-4,-3r8d6l8u6|sP:0,1"},  // indoor digipeater
    {'j', "sD:bm-7,5r8u3l8d3|sD:bm-4,2u3r3|sD:bm-1,-1e3f5|sD:bm+7,3l2d1r3"},  // work zone
    {'k', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3r9f3"},  // sport utility vehicle
    {'l', ""},  // area object
    {'m', "sD:bm-6,-6r12d5l12u5|sD:bm+0,-1d7"},  // value signpost
    {'n', ""},  // base figure: triangle
    {'o', "sO:0,0,3"},  // small circle
    {'p', ""},  // partly cloudy: extra strokes
    {'q', kReserved},
    {'r', "sO:-4,-5,1|sD:bm-4,-3d4bm-2,-3r4bm-2,3g3bm+1,-3f3|sO:4,-5,1|sD:bm+4,-3m-3,6r6m-3,-6"},
    {'s', ""},  // base figure: ship
    {'t', "sD:bm-7,-5r14bm-12,3r10bm-8,3r6bm-4,3r2"},  // tornado
    {'u', ""},  // base figure: truck
    {'v', ""},  // base figure: van
    {'w', "sD:bm-8,-1e2f2e2f2e2f2e2f2|sD:bm-8,3e2f2e2f2e2f2e2f2"},  // flooding
    {'x', kReserved},
    {'y', "sO:-4,0,3|sO:4,0,3|sD:bm-1,-1r2"},  // storm spotter
    // shelter
    {'z', "sD:bm-8,-1m+8,-6m+8,6|sD:bm-6,-2d7bm+12,0u7|sO:0,-3,1|sD:bm+0,-2d4g3bm+3,-3f3"},
    {'{', "sD:bm-8,-4r16bm-16,4r16bm-16,4r16"},  // fog
    {'|', "sD:bu6d12|sD:bm-3,-3e3f3|sD:bm-3,3f3e3"},  // stream switch
    {'}', kReserved},
    // clang-format on
}};

}  // namespace

std::string_view AlternateFigure(char symbol) {
  const int i = static_cast<unsigned char>(symbol) - kFirstSymbol;
  if (i < 0 || i >= static_cast<int>(kAlternate.size()) || kAlternate[i].symbol != symbol)
    return {};
  return kAlternate[static_cast<size_t>(i)].figure;
}

}  // namespace vexa
