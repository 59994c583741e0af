// The station: one object that owns the platform services, the settings, every fixed table and
// the state of each subsystem. Routines take it by reference; nothing lives in globals.
#pragma once

#include "common/DosFiles.h"
#include "common/ErrorModel.h"
#include "platform/Platform.h"
#include "vexa/Records.h"
#include "vexa/core/CommandState.h"
#include "vexa/core/CoreState.h"
#include "vexa/core/Settings.h"
#include "vexa/decode/DecodeState.h"
#include "vexa/decode/ObjectState.h"
#include "vexa/df/DfState.h"
#include "vexa/gps/GpsState.h"
#include "vexa/maps/MapState.h"
#include "vexa/maps/MapViewState.h"
#include "vexa/maps/OverlayState.h"
#include "vexa/messaging/MessageState.h"
#include "vexa/radio/RadioState.h"
#include "vexa/state/SavedState.h"
#include "vexa/stations/ListState.h"
#include "vexa/stations/StationTables.h"
#include "vexa/symbols/SymbolState.h"
#include "vexa/weather/WeatherState.h"

namespace vexa {

struct Station {
  explicit Station(platform::Platform& p) : platform(p), files(p.fs, errors) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  platform::Platform& platform;
  common::ErrorModel errors;
  common::DosFiles files;
  Settings settings;
  CoreState core;
  RadioState radio;
  DecodeState decode;
  StationTables tables;
  MapState maps;
  MapViewState view;
  SymbolState symbols;
  CommandState commands;
  OverlayState overlays;
  ListState lists;
  ObjectState objects;
  WeatherState weather;
  GpsState gps;
  DfState df;
  MessageState messaging;
  SavedState saved;
};

}  // namespace vexa
