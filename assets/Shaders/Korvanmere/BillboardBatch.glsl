// Batched sprites that cast shadows (see the include for the vertex layout).
//! keywords _NORMALMAP _EMISSION KM_DEPTH_PASS
//! include Korvanmere/Include/BillboardBatch
