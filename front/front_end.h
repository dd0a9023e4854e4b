// The front end's main routine: runs the menus until the user quits.
#pragma once

void menu_run_front_end();
