// The wall mesher: meshes the rectangular wall panels of a mesher input file
// (corner nodes, edge lines and panels with at most one opening each, lengths
// in metres) into quadrilateral elements and writes the mesh result file,
// one mesh per panel in input order, node coordinates in millimetres in each
// panel's own plane.
#pragma once

// meshLength: the largest element edge in millimetres (above 0).
// in, out: the input and the result file, as the system names them (wide,
// backslashes allowed). On any failure (unreadable or malformed input, a mesh
// length that is not a positive number, an unwritable result) no result file
// is left behind, and the thread's last error says why: ERROR_INVALID_DATA
// for an input that was read but refused (malformed, or panels that cannot
// be built), the write's own error for a result that could not be written
// (ERROR_DISK_FULL), ERROR_GEN_FAILURE for any other cause.
void halvicjlqwgzcx(double meshLength, wchar_t* in, wchar_t* out);
