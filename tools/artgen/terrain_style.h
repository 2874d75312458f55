// Small things that stand on the map, lit from the north-west with their shadows to the
// south-east: stones, peaks, reeds, tree crowns, conifers and houses. In the slanted views they
// stand upright with side faces.
#pragma once

#include <QPainter>
#include <QPointF>

#include <cstdint>

#include "art_canvas.h"

bool isSlanted(int viewMode);
void drawStone(QPainter& p, QPointF at, double radius, Rgb colour);
// `at` is the foot of the peak; `snow` caps it when given.
void drawPeak(QPainter& p, int viewMode, QPointF at, double size, Rgb lit, Rgb shade, const Rgb* snow);
void drawReeds(QPainter& p, QPointF at, double scale, std::uint32_t hash);
// A round crown of a broad-leaved tree on the ground at `at`.
void drawCrown(QPainter& p, int viewMode, QPointF at, double radius, Rgb colour, std::uint32_t hash);
void drawConifer(QPainter& p, int viewMode, QPointF at, double radius, Rgb colour, std::uint32_t hash);
// A house on the ground at `at`, `width` x `depth` pixels of roof (depth squashed in the slanted
// views); ruined ones lose part of the roof.
void drawHouse(QPainter& p, int viewMode, QPointF at, double width, double depth, Rgb roof, bool alongX,
               bool ruined, std::uint32_t hash);
