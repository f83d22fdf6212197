"""Encodes a shape or a character as binary glTF 2.0: one node named "Body" with one indexed primitive."""

import json
import math
import struct

from .kit import channels, cos, sin, subtract
from .rig import PARENTS, Character

_COMPONENT_TYPES = {"B": 5121, "H": 5123, "f": 5126}
_ELEMENT_TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
_VERTEX_BUFFER, _INDEX_BUFFER = 34962, 34963
_JOINTS = list(PARENTS)
_FIRST_JOINT_NODE = 1


class _Buffer:
    """The binary chunk, with its views and accessors. Equal data is stored once."""

    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []
        self._known = {}

    def accessor(self, rows, component, target=None, normalized=False, bounded=False):
        layout = struct.Struct(f"<{len(rows[0])}{component}")
        packed = b"".join(layout.pack(*row) for row in rows)
        key = (packed, layout.format, target, normalized, bounded)
        if key in self._known:
            return self._known[key]

        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(packed)}
        if target:
            view["target"] = target
        accessor = {"bufferView": len(self.views), "componentType": _COMPONENT_TYPES[component],
                    "count": len(rows), "type": _ELEMENT_TYPES[len(rows[0])]}
        if normalized:
            accessor["normalized"] = True
        if bounded:
            columns = list(zip(*layout.iter_unpack(packed)))
            accessor.update(min=[min(column) for column in columns], max=[max(column) for column in columns])

        self._known[key] = len(self.accessors)
        self.views.append(view)
        self.accessors.append(accessor)
        self.data += _padded(packed, b"\0")
        return self._known[key]


def _padded(data, filler):
    return data + filler * (-len(data) % 4)


def _rounded(values):
    """Rounding welds near-equal vertices and hides differences between maths libraries; adding 0 drops a -0."""
    return tuple(round(value, 5) + 0.0 for value in values)


def _linear(colour):
    def decode(value):
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    return (*(round(decode(channel / 255) * 65535) for channel in channels(colour)), 65535)


def _quaternion(x, y, z):
    """The same rotation as `kit.rotate`."""
    sx, cx, sy, cy, sz, cz = sin(x / 2), cos(x / 2), sin(y / 2), cos(y / 2), sin(z / 2), cos(z / 2)
    return (cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz)


def _primitive(buffer, shape, skinned):
    welded = {}
    indices = [(welded.setdefault((_rounded(v.position), _rounded(v.normal), v.colour, v.joint), len(welded)),)
               for v in shape.vertices()]
    positions, normals, colours, joints = zip(*welded)
    attributes = {
        "POSITION": buffer.accessor(positions, "f", _VERTEX_BUFFER, bounded=True),
        "NORMAL": buffer.accessor(normals, "f", _VERTEX_BUFFER),
        "COLOR_0": buffer.accessor([_linear(colour) for colour in colours], "H", _VERTEX_BUFFER, normalized=True),
    }
    if skinned:
        attributes["JOINTS_0"] = buffer.accessor([(_JOINTS.index(j), 0, 0, 0) for j in joints], "B", _VERTEX_BUFFER)
        attributes["WEIGHTS_0"] = buffer.accessor([(255, 0, 0, 0)] * len(joints), "B", _VERTEX_BUFFER, normalized=True)
    return {"attributes": attributes, "indices": buffer.accessor(indices, "H", _INDEX_BUFFER)}


def _node_of(joint):
    return _FIRST_JOINT_NODE + _JOINTS.index(joint)


def _joint_node(joint, places):
    node = {"name": joint}
    if PARENTS[joint]:
        node["translation"] = _rounded(subtract(places[joint], places[PARENTS[joint]]))
    if children := [_node_of(child) for child, parent in PARENTS.items() if parent == joint]:
        node["children"] = children
    return node


def _skin(buffer, places):
    inverse_binds = [_rounded((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
                     for x, y, z in (places[joint] for joint in _JOINTS)]
    return {"skeleton": _node_of("Root"), "joints": [_node_of(joint) for joint in _JOINTS],
            "inverseBindMatrices": buffer.accessor(inverse_binds, "f")}


def _animation(buffer, clip):
    """Every clip keys every track, so that none inherits a pose from the one before."""
    seconds, poses = zip(*clip.keys)
    stretches = [pose.get("stretch", 1) for pose in poses]
    tracks = [("Root", "translation", [pose["shift"] for pose in poses]),
              ("Root", "scale", [(1 / math.sqrt(s), s, 1 / math.sqrt(s)) for s in stretches])]
    tracks += [(joint, "rotation", [_quaternion(*pose.get(joint, (0, 0, 0))) for pose in poses]) for joint in _JOINTS]

    timeline = buffer.accessor([(second,) for second in seconds], "f", bounded=True)
    return {"name": clip.name,
            "samplers": [{"input": timeline, "output": buffer.accessor([_rounded(v) for v in values], "f"),
                          "interpolation": "LINEAR"} for _, _, values in tracks],
            "channels": [{"sampler": i, "target": {"node": _node_of(joint), "path": path}}
                         for i, (joint, path, _) in enumerate(tracks)]}


def encode(model):
    skinned = isinstance(model, Character)
    buffer = _Buffer()
    body, roots = {"name": "Body", "mesh": 0}, [0]
    primitive = _primitive(buffer, model.shape if skinned else model, skinned)
    document = {"asset": {"version": "2.0", "generator": "Gridhold"}, "scene": 0, "scenes": [{"nodes": roots}],
                "nodes": [body], "meshes": [{"name": "Body", "primitives": [primitive]}]}
    if skinned:
        body["skin"] = 0
        roots.append(_node_of("Root"))
        document["nodes"] += [_joint_node(joint, model.joints) for joint in _JOINTS]
        document["skins"] = [_skin(buffer, model.joints)]
        document["animations"] = [_animation(buffer, clip) for clip in model.clips]
    document.update(accessors=buffer.accessors, bufferViews=buffer.views, buffers=[{"byteLength": len(buffer.data)}])

    text = _padded(json.dumps(document, separators=(",", ":")).encode(), b" ")
    chunks = struct.pack("<I4s", len(text), b"JSON") + text
    chunks += struct.pack("<I4s", len(buffer.data), b"BIN\0") + buffer.data
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks
