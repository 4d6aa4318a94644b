// The picture as an SVG document, for worksheets: the same lines, colours
// and widths as on screen, drawn as vector lines over a white drawing, with
// the layer's lines and texts over them and the ball on top.
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"
#include "canvas/types.h"

#include <string>
#include <vector>

std::string svgPicture(Size drawing, const std::vector<CanvasOp>& scene, const Layer& layer,
                       Point ballCentre, Rgb ballFill);
