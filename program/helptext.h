// The help window's texts, the same in every front-end: what the picture
// shows, and the keys and mouse actions of the main window.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The help window's title.
std::string helpTitle();

// A few sentences on what the picture shows.
std::string pictureExplanation();

// Key or action, then what it does, in the language in force.
std::vector<std::pair<std::string, std::string>> keyHelpRows();
