// The UI's layout tags (Canvas, Box, Panel, Image, Label, Button, Row, Column, Grid, ...) and
// the attribute readers they share, for tags that other code registers.
#pragma once

#include <string>

namespace Velkar::Engine {

class Graphic;
class Label;
class LayoutElement;
class LayoutLoader;
class Node;
class RectTransform;

// Registers every UI tag, and the theme's colour names for colour attributes.
void RegisterUiTags(LayoutLoader& layouts);

// Reads what every UI element may carry and returns the node's rectangle (added if missing):
//   anchor="top-stretch" (center, top-left, top, top-right, left, right, bottom-left, bottom,
//     bottom-right, stretch, top-stretch, middle-stretch, bottom-stretch, left-stretch,
//     center-stretch, right-stretch; the pivot follows unless given), anchorMin, anchorMax,
//   pivot, pos, size="w,h", width, height (also the size in a layout, never squeezed),
//   inset="left,bottom,right,top" (on stretched axes), scale, minWidth, minHeight, flex, flexWidth,
//   flexHeight, ignoreLayout, fit="width|height|both", alpha, interactable, blocksRaycasts,
//   safeArea.
RectTransform& ReadUiNode(Node& node, LayoutElement& element);
// colour, raycast, greyed.
void ReadGraphic(Graphic& graphic, LayoutElement& element);
// A label's text style: style (a theme text style, else `fallbackStyle`), size, minSize,
// colour, bold, align, valign, wrap, bestFit, lineSpacing, outline, outlineColour, rich.
void ReadLabelStyle(Label& label, LayoutElement& element, const std::string& fallbackStyle);

}  // namespace Velkar::Engine
