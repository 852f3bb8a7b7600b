#pragma once

// Puts the ways into the built screens on the placeholder "我" tab.
void addPlaceholderRows();
