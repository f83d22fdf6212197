"""The game's 3D models, as code.

`kit` makes and combines shapes, `rig` and `clips` bring characters to life, and `gltf` writes the files. Each subject
module has a `models()` that yields (path under assets/models, model).

Everything is in glTF's space: metres, y up, right-handed, the origin at the base. Characters face +z. The player looks
along +z and steeply down, so scenery shows its front to -z. Colour is in the vertices; there are no textures.
"""
