	STOP[1m	# ]0;title mid
