"""The dimensions of a map, in metres. The wall stands across z = 0, with the board before it and the enemy beyond."""

CELL = 1.7  # from one cell's centre to the next
CELLS_PER_SIDE = 4
CUBE_WIDTH = 1.46
CUBE_HEIGHT = 1.0
BOARD_WIDTH = 7.6
BOARD_Z = -4.55
WALL_WIDTH = 8.4
WALL_DEPTH = 1.1
LANE_HALF_WIDTH = 3.6  # the ground is level and clear at least this far to each side
GATE_Z = 12.8
