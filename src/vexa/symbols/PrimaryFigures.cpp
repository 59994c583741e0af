// The figures of the primary symbol table ("/"), one row per symbol character.
#include <array>

#include "vexa/symbols/SymbolFigures.h"

namespace vexa {
namespace {

struct FigureRow {
  char symbol;
  std::string_view figure;
};

// Vehicles seen from the side face right and stand on the side-view chassis
// "l7dr14dl14r14u2l7g4l2h2r9f2r2e2", followed by their roof string. Craft seen from above
// point north and are turned to the course.
constexpr std::array<FigureRow, 94> kPrimary = {{
    // clang-format off
    {' ', ""},  // blank: only the point
    {'!', "sD:bm-6,-5r12d5g6h6u5|sP:0,-1|kD:c0bm+0,-3d3bd2d0"},  // police station: shield
    {'"', "sD:bm-6,-4r12d6l7g3u3l2u6|sD:bm-2,-2d1bm+3,-1d1"},  // reserved: speech bubble
    {'#', "sD:bu7m+2,5r6m-5,3m+2,5m-5,-3m-5,3m+2,-5m-5,-3r6m+2,-5|wP:0,1,s"},  // digipeater
    {'$', "sD:bm-7,-3e2r10f2l3hl6gl3|sD:bm-3,-1r6m+3,6l12m+3,-6|sO:0,2,2"},  // telephone
    {'%', "sD:bm-9,-5r17d10l17u10|sD:bm-7,-3d6r2e2u2h2l2|sD:bm+1,-3f6bl6e6"},  // DX cluster
    {'&', ""},  // HF gateway: the diamond with "G"
    {'\'', "sT:bu7d13bm-8,-8r16bdl16bm+5,6r6"},  // small aircraft
    {'(', ""},  // cloud: extra strokes
    {')', "sO:-1,2,5|sO:1,-6,1|sD:bm+1,-4d5r4d4|sD:bm+1,-2r3"},  // wheelchair
    // snowmobile
    {'*', "sD:bm-2,5r10e|sD:bm-8,2d3r8u3|sD:bm-8,2r14h2l10g1|sD:bm+3,0e3|sO:-2,-5,2|sD:bm-2,-3g2"},
    {'+', "sD:bm-8,-7r16d14l16u14|rD:bm-2,-5r4d3r4d4l4d3l4u3l4u4r4u3|rP:0,0"},  // red cross
    {',', "sD:bu7m+2,3m-1,6l2m-1,-6m+2,-3|sA:-4,-2,3,90,270|sA:4,-2,3,270,450|sD:bm-5,0r10"},
    {'-', "sD:bm-7,4u5e7f7d5l14|sD:bm-1,4u3r2d3"},  // house
    {'.', "sD:bm-4,-3m+8,6bm-8,0m+8,-6"},  // X
    {'/', "rO:0,0,3|rP:0,0"},  // red dot
    {'0', ""},
    {'1', ""},
    {'2', ""},
    {'3', ""},
    {'4', ""},  // numbered circles
    {'5', ""},
    {'6', ""},
    {'7', ""},
    {'8', ""},
    {'9', ""},
    {':', "rD:bu8m+3,4m+2,4m-1,3g2l4h2m-1,-3m+2,-3f2m+1,-4u3|rP:0,2|yD:fdghue|yP:0,2"},  // fire
    {';', "sD:bm-8,5e8f8l16|sD:bu2hbfe|sD:bu1m-2,6bm+2,-6m+2,6"},  // campground
    // motorcycle
    {'<', "sO:-6,3,3|sO:6,3,3|sD:bm-6,3m+3,-4r6m+3,4|sD:bm-2,0r4d2l4u2|sD:bm+3,-1e1u2r2|sO:0,-7,2|"
     "sD:bm+0,-5g3bm+1,1r4"},
    {'=', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-3u3l2r6d3r6u3r2d3"},  // train engine
    {'>', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3"},  // car
    {'?', "sD:bm-7,-7r14d14l14u14|sD:bm-3,-3e2r2f2dg3d2bd2d0"},  // file server
    {'@', "sO:0,0,3|sA:-3,0,7,0,90|sA:3,0,7,180,270"},  // storm
    {'A', "sD:bm-7,-5r14d10l14u10|sD:bm-3,-5u2r6d2|rD:bm-4,0r8bm-4,-3d6"},  // first aid
    {'B', ""},  // box with "B"
    {'C', "sT:bu8m+2,3m+1,5m-1,5m-2,3m-2,-3m-1,-5m+1,-5m+2,-3|sT:bm-6,-1r12"},  // canoe
    {'D', ""},
    {'E', "sA:0,4,9,40,140|sA:0,-4,9,220,320|sO:0,0,2|sP:0,1"},  // eyeball
    {'F', ""},
    {'G', "sD:bm-6,-5r12d9l12u9|sD:bm-2,-5d9bm+4,0u9|sD:bm-6,-2r12bm+0,3l12"},  // grid square
    {'H', "sD:bm-7,-5d9|sD:bm-7,1r14d3|sD:bm-7,-1r14d2|sD:bm-6,-3r3d2l3u2"},  // hotel
    {'I', ""},
    {'J', ""},
    {'K', "sD:bm-7,5u6r14d6l14|sD:bm-8,-1e4r8f4|sD:bm+0,-5u4r3d2l3|sD:bm-1,5u3r2d3"},  // school
    {'L', "sD:bm-6,-6r12d8l12u8|sD:bm-4,-4r8d4l8u4|sD:bm-1,2d1r2u1|sD:bm-7,4r14d2l14u2"},
    {'M', "sD:bm-5,-6r10d12l10u12|sD:bm-3,-4r6d5l6u5|sD:bm+0,3r3"},  // desktop computer
    {'N', "sO:0,0,7|sD:bm-3,3u6f6u6"},  // traffic net station
    {'O', "sO:0,-3,6|sD:bm-4,1m+2,4bm+4,0m+2,-4|sD:bm-2,5r4d2l4u2"},  // balloon
    {'P', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3|kd:c9l12dr12dl12"},  // police
    {'Q', "sO:0,0,6|sO:0,0,2"},  // reserved
    {'R', "sD:bm-9,3u7r15f4d3l19|sO:-5,4,2|sO:5,4,2|sD:bm-7,-2r3d2l3u2|sD:bm-2,-2r3d2l3u2"},
    {'S', "sT:bu8m+2,4m+4,9l12m+4,-9m+2,-4|sT:d5"},  // space shuttle
    {'T', ""},  // thunderstorm: extra strokes
    {'U', "sD:bm-9,3u7r18d7l18|sD:bm-7,-3r13d2l13u2|sO:-5,4,2|sO:5,4,2"},  // bus
    {'V', "sD:bm-7,-3r14d9l14u9|sD:bm-5,-1r8d5l8u5|sD:bu3m-3,-4bm+3,4m+3,-4|sX:5,0|sX:5,3"},
    {'W', "sD:bm-6,-3m+3,6m+3,-4m+3,4m+3,-6"},  // weather service office: "W" in a ring
    {'X', "sO:0,0,3|sT:bm-6,-6m+12,10bm-12,0m+12,-10|sT:bd2d6bl2r4"},  // helicopter
    {'Y', "sD:bm-8,3r16m-3,3l10m-3,-3|sD:bd2u10m+6,9l6|sD:bm-1,-6m-5,8r5"},  // sailing yacht
    {'Z', "sD:bm-6,-5r12d10l12u10|sD:bu5d10|sD:bm-6,0r12"},  // window
    {'[', "sO:0,-6,2|sD:bu4d6m-3,5bm+3,-5m+3,5|sD:bm-4,-1m+4,-2m+4,2"},  // person
    {'\\', "sD:bu6m+7,10l14m+7,-10"},  // DF triangle
    {']', "sD:bm-7,-4r14d8l14u8|sD:bm-7,-4m+7,5m+7,-5"},  // mail: envelope
    {'^', "sT:bu9fd5m+8,5d2m-8,-3d5m+3,2dm-4,-1m-4,1um+3,-2u5m-8,3u2m+8,-5u5e"},  // airliner
    {'_', "sD:bd6u9|sD:bm-6,-4r12|sO:-6,-4,2|sO:6,-4,2|sD:bm-3,6r6"},  // weather station
    {'`', ""},  // dish antenna: extra strokes
    {'a', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3rd3u3r4d3u3r4d3u3r2f3|rd:bll11dr11"},
    {'b', "sO:-5,2,3|sO:5,2,3|sD:bm-5,2m+4,-4r5m+1,4|sD:bm-1,-2m+1,4m+4,-4|sD:bm-2,-3r2|"
     "sD:bm+4,-2u2r1"},
    {'c', "sD:bm-6,6r12u4l12d4|sD:bm-4,2u10|rD:bm-4,-8r9d5l9|rP:0,-6"},  // command post
    {'d', "sD:bm-6,-7r12d12l12u12|rD:bu5m+2,3m+1,3g2l2h2m+1,-3m+2,-3|rP:0,0"},  // fire station
    {'e', "sD:bm-6,-1r10d3l10u3|sD:bm-5,2d4bm+2,-4d4bm+5,-4d4bm+2,-4d4|sD:bm+3,-1e4f3r1|"
     "sD:bm-6,-1g2d3"},
    {'f', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2r2u4r2f2d2l4u4bl2l14|rD:bm-7,-1r14"},  // fire truck
    {'g', "sT:bu5d11bm-10,-7r20bm-7,7l6"},  // glider
    {'h', "sD:bm-7,-5r14d10l14u10|rD:bm-4,-3d6bm+8,-6d6bm-8,-3r8"},  // hospital
    {'i', "sA:0,6,7,0,180|sD:bd1u6|sD:bu5m-4,2bm+4,-2m+4,2bm-4,-2m-3,-2bm+3,2m+3,-2|sD:bm-9,6r18"},
    {'j', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3r6f3"},  // jeep
    {'k', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-8,-3u2r3f3"},  // pickup truck
    {'l', "sD:bm-5,-6r10d7l10u7|sD:bm-5,1m-2,3r14m-2,-3"},  // laptop
    {'m', "sO:0,-4,3|sA:0,-3,5,180,360|sD:bm+0,1d4bm-3,0r6"},  // microphone
    {'n', "sO:0,0,6|sO:0,0,2|sP:0,1"},  // node: bull's-eye
    {'o', "sD:bm-7,5u7r14d7l14|sD:bm+3,-2u7|sD:bm+1,-7r4|sD:bm+1,-5r4|rX:3,-10"},  // EOC
    {'p', "sD:bm-5,-1r8d2l8u2|sD:bm-4,1d3bm+6,-3d3|sD:bm+3,-1e2r2f|sD:bm-5,-1h2"},  // dog
    {'q', "sD:bm-3,-5d10bm+6,-10d10bm-9,-7r12bm+0,4l12"},  // grid square (far)
    {'r', "sD:bu6m-4,12bm+4,-12m+4,12|sD:bm-2,0r4|sA:0,-6,4,300,60|sA:0,-6,4,120,240"},
    {'s', "sT:bu8m+3,4d9l6u9m+3,-4|sT:bm-1,-1r2d3l2u3"},  // power boat
    {'t', "sD:bm-5,6u12r7d12l7|sD:bm-3,-4r3d3l3u3|sD:bm+2,-2r2d5r1u3"},  // truck stop: pump
    {'u', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2r2u4r2f2d2l4u4bl2l14"},  // truck
    {'v', "sD:l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3rd3u3r4d3u3r4d3u3r2f3"},  // van
    {'w', "sD:bu7m-4,8|sD:bu7m+4,8|sA:0,1,4,180,360|sP:0,1"},  // water: a drop
    {'x', "sO:0,0,7|sD:bm-4,-3m+8,6bm-8,0m+8,-6"},  // X in a ring
    {'y', "sD:bm-5,6u5e5f5d5l10|sD:bu5u4|sD:bm-5,-9r10|sD:bm-4,-11d4bm+3,-4d4bm+3,-4d4"},
    {'z', "sD:bm-4,-3r8d6l8u6|sX:0,0"},  // reserved
    {'{', "sD:bm-4,-3r8d6l8u6|sX:0,0"},  // reserved
    {'|', "sD:bu6d12|sD:bm-3,-3e3f3|sD:bm-3,3f3e3"},  // stream switch
    {'}', "sD:bm-4,-3r8d6l8u6|sX:0,0"},  // reserved
    // clang-format on
}};

}  // namespace

std::string_view PrimaryFigure(char symbol) {
  const int i = static_cast<unsigned char>(symbol) - kFirstSymbol;
  if (i < 0 || i >= static_cast<int>(kPrimary.size()) || kPrimary[i].symbol != symbol) return {};
  return kPrimary[static_cast<size_t>(i)].figure;
}

}  // namespace vexa
