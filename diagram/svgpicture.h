// The picture as an SVG document, for worksheets: the same lines, colours
// and widths as on screen, drawn as vector lines over a white drawing, with
// the layer's lines and texts over them and the ball on top.
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"
#include "canvas/types.h"

#include <string>
#include <vector>

// A colour as "#rrggbb", as SVG, CSS and the browser page write it.
std::string hexColor(Rgb c);

std::string svgPicture(Size drawing, const std::vector<CanvasOp>& scene, const Layer& layer,
                       Point ballCentre, Rgb ballFill);
